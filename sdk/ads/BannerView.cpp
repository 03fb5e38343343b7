/*
 * Creates logged banner objects and plays a tap as three events in a row, without going through
 * AdScreen or changing the phase.
 */
#include "sdk/ads/BannerView.h"

namespace sdk::ads {

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size, AdPosition position) {
    auto ad = std::shared_ptr<BannerView>(new BannerView(std::move(unitId), size, position));
    ad->Record("create", {{"unit", ad->unitId()},
                          {"size", {size.width, size.height}},
                          {"position", position == AdPosition::Bottom ? "bottom" : "top"}});
    return ad;
}

void BannerView::Click() {
    // A tap counts only while a banner is loaded; otherwise nothing is logged or raised.
    if (phase() != Phase::Loaded) return;
    Record("clicked");
    OnAdOpening.Raise();
    OnAdLeavingApplication.Raise();
    OnAdClosed.Raise();
}

} // namespace sdk::ads
