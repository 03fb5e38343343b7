/*
 * Creates interstitials under shared ownership and passes one to AdScreen only after BeginShow has
 * accepted it.
 */
#include "sdk/ads/InterstitialAd.h"

#include "sdk/ads/AdScreen.h"

namespace sdk::ads {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId) {
    auto ad = std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(unitId)));
    ad->Record("create", {{"unit", ad->unitId()}});
    return ad;
}

void InterstitialAd::Show() {
    if (BeginShow()) AdScreen::Present(shared_from_this());
}

} // namespace sdk::ads
