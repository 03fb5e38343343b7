/*
 * Rounds the seconds left up, so 0.2 s still reads as 1 and the closing text appears only when no
 * time is left.
 */
#include "sdk/ads/AdOverlayPanel.h"

#include "sdk/ads/AdScreen.h"

#include <cmath>

namespace sdk::ads {

void AdOverlayPanel::Update() {
    auto* text = countdown.get();
    if (!text) return;
    int left = int(std::ceil(AdScreen::Remaining()));
    if (left > 0)
        text->text = (rewarded ? "Reward in " : "Ad ends in ") + std::to_string(left) + " s";
    else
        text->text = rewarded ? "Reward earned - close the ad" : "Close the ad";
}

} // namespace sdk::ads
