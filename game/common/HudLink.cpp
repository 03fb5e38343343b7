/*
 * Holds one program-wide link: the HUD component and the two callbacks it gave. Both queries test
 * the component reference before a callback, so the callbacks of a destroyed controller are not
 * run.
 */
#include "game/common/HudLink.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

namespace {
struct Link {
    engine::Ref<engine::Component> hud;
    std::function<void()> show;
    std::function<bool()> resultShown;
};
Link& TheLink() {
    static Link link;
    return link;
}
} // namespace

// All three parts are replaced together; leaving out resultShown stores an empty function, which
// ResultShown reads as false.
void HudLink::Set(engine::Component* hud, std::function<void()> showInterstitial,
                  std::function<bool()> resultShown) {
    TheLink().hud = hud;
    TheLink().show = std::move(showInterstitial);
    TheLink().resultShown = std::move(resultShown);
}

bool HudLink::Present() {
    return TheLink().hud && TheLink().show;
}

bool HudLink::ResultShown() {
    return TheLink().hud && TheLink().resultShown && TheLink().resultShown();
}

void HudLink::ShowInterstitial() {
    if (!Present()) throw engine::MissingReference("CanvasManager_.instance is missing");
    TheLink().show();
}

} // namespace game
