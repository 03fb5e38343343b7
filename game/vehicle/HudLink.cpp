/*
 * Keeps one program-wide link to the HUD and a callback that shows its interstitial, so callers
 * need not know the HUD's class. Set must have stored both before ShowInterstitial is called,
 * which otherwise throws.
 */
#include "game/vehicle/HudLink.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

namespace {
struct Link {
    engine::Ref<engine::Component> hud;
    std::function<void()> show;
};
Link& TheLink() {
    // Created on first use, so it does not depend on the order in which static objects are
    // initialised.
    static Link link;
    return link;
}
} // namespace

void HudLink::Set(engine::Component* hud, std::function<void()> showInterstitial) {
    TheLink().hud = hud;
    TheLink().show = std::move(showInterstitial);
}

bool HudLink::Present() {
    return TheLink().hud && TheLink().show;
}

void HudLink::ShowInterstitial() {
    if (!Present()) throw engine::MissingReference("CanvasManager_.instance is missing");
    TheLink().show();
}

} // namespace game
