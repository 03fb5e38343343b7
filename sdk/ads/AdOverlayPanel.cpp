#include "sdk/ads/AdOverlayPanel.h"

#include "engine/input/Input.h"
#include "sdk/ads/AdScreen.h"

#include <cmath>

namespace sdk::ads {

void AdOverlayPanel::Update() {
    // The game's keys are suspended under the ad; the overlay reads the back key through that.
    if (AdScreen::Remaining() <= 0 && engine::Input::GetKeyDownThroughPause("back")) {
        AdScreen::Close();
        return;
    }
    auto* text = countdown.get();
    if (!text) return;
    int left = int(std::ceil(AdScreen::Remaining()));
    if (left > 0)
        text->text = (rewarded ? "Reward in " : "Ad ends in ") + std::to_string(left) + " s";
    else
        text->text = rewarded ? "Reward earned - close the ad" : "Close the ad";
}

} // namespace sdk::ads
