/*
 * Polls the ad facade on a timer and copies its answer to the button.
 */
#include "services/ads/VideoAdsButton.h"

#include "engine/core/Log.h"
#include "services/ads/AdsManager.h"

namespace services {

void VideoAdsButton::OnEnable() {
    // The target is given by name, so the string must match the method registered below.
    InvokeRepeating("HasVideoAds", kPollInterval, kPollInterval);
}

void VideoAdsButton::OnDisable() {
    CancelInvoke();
}

void VideoAdsButton::HasVideoAds() {
    auto* ads = AdsManager::instance.get();
    if (!ads) {
        engine::Log::Info("Ads Manager Is Null");
        return;
    }
    // Skipped when the manager is missing, so the button keeps its last state.
    adsButton->interactable = ads->HasRewardedVideo();
}

void VideoAdsButton::Register(engine::TypeBuilder<VideoAdsButton>& t) {
    t.field("adsButton", &VideoAdsButton::adsButton).op("HasVideoAds", &VideoAdsButton::HasVideoAds);
}

} // namespace services
