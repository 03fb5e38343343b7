#include "game/services/ads/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/ads/AdRewardManager.h"

namespace services {

void AdsManager::Awake() {
    engine::DontDestroyOnLoad(&object());
    if (!instance) instance = this;
}

bool AdsManager::HasRewardedVideo() {
    return veltoscript->HasSRewardedVideo();
}

// With no rewarded ad loaded nothing is shown, and the reward the screen just asked for is
// dropped: it must not be paid by some later ad.
void AdsManager::ShowRewardedVideo() {
    if (veltoscript->HasSRewardedVideo()) {
        veltoscript->ShowRewardedVideo();
        return;
    }
    auto* router = AdRewardManager::RM.get();
    if (!router || router->rewardType == AdRewardManager::RewardType::None) return;
    engine::Log::Infof("No rewarded ad is loaded: the {} reward is dropped",
                       RewardTypeName(router->rewardType));
    router->FaildReward();
}

void AdsManager::ShowVeltoRewardedVideo() {
    veltoscript->ShowRewardedVideo();
}

void AdsManager::ShowInterstitial() {
    veltoscript->ShowInterstitial();
}

void AdsManager::Register(engine::TypeBuilder<AdsManager>& t) {
    t.field("veltoscript", &AdsManager::veltoscript)
        .field("oRV_Ads", &AdsManager::oRV_Ads)
        .op("ShowRewardedVideo", &AdsManager::ShowRewardedVideo)
        .op("ShowVeltoRewardedVideo", &AdsManager::ShowVeltoRewardedVideo)
        .op("ShowInterstitial", &AdsManager::ShowInterstitial);
}

} // namespace services
