#include "game/services/ads/VideoAdsButton.h"

#include "engine/core/Log.h"
#include "game/services/ads/AdsManager.h"

namespace services {

// The button is set at once as well, so that one shown with no ad loaded is never pressable, not
// even for the first 0.1 s; the polls alone say when the facade is missing.
void VideoAdsButton::OnEnable() {
    if (auto* ads = AdsManager::instance.get(); ads && adsButton)
        adsButton->interactable = ads->HasRewardedVideo();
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
    adsButton->interactable = ads->HasRewardedVideo();
}

void VideoAdsButton::Register(engine::TypeBuilder<VideoAdsButton>& t) {
    t.field("adsButton", &VideoAdsButton::adsButton).op("HasVideoAds", &VideoAdsButton::HasVideoAds);
}

} // namespace services
