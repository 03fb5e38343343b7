#pragma once
// How the driving controls reach the scene's gameplay HUD controller without depending on it: the
// controller registers itself when it is created, and a later controller of the same kind replaces
// the earlier one. A destroyed controller reads as missing.
//
//   In CanvasManager_::Awake():  game::HudLink::Set(this, [this] { ShowInterstitial(); });
#include <functional>

namespace engine {
class Component;
}

namespace game {

class HudLink {
public:
    static void Set(engine::Component* hud, std::function<void()> showInterstitial,
                    std::function<bool()> resultShown = {});
    static bool Present();
    // Whether the HUD controller shows a level's result popup (false without a controller).
    static bool ResultShown();
    // Asks the HUD controller for an interstitial. Throws engine::MissingReference when there is none,
    // which ends the calling handler as a missing reference does.
    static void ShowInterstitial();
};

} // namespace game
