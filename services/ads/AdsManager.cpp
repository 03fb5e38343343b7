/*
 * Passes ad calls from screens on to the mediation component held in veltoscript and keeps no ad
 * state of its own. Readiness is asked afresh on each call.
 */
#include "services/ads/AdsManager.h"

#include "engine/core/Engine.h"

namespace services {

void AdsManager::Awake() {
    // Keeps the object across scene changes, so the facade and its reference outlive the screen
    // that loaded them.
    engine::DontDestroyOnLoad(&object());
    if (!instance) instance = this;
}

bool AdsManager::HasRewardedVideo() {
    return veltoscript->HasSRewardedVideo();
}

void AdsManager::ShowRewardedVideo() {
    // Does nothing when no rewarded ad is loaded; the caller gets no signal, so ask
    // HasRewardedVideo first.
    if (veltoscript->HasSRewardedVideo()) veltoscript->ShowRewardedVideo();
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
