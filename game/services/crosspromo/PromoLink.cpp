/*
 * Copies the downloaded promo settings into the preferences, then switches the ads on. The first
 * run waits in a routine for the download; later runs copy straight from Start. Both paths
 * activate ads only if the copy succeeds, so whatever is switched on finds the ids already stored.
 */
#include "game/services/crosspromo/PromoLink.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/common/StoredKeys.h"

namespace services {

void ORV_Ads::Start() {
    engine::DontDestroyOnLoad(&object());
    if (auto* ads = adsManager.get()) engine::DontDestroyOnLoad(ads);
    if (game::ReadPref(game::keys::PromoInitialized) == 0) {
        StartRoutine(WaitForFirstDownload());
        return;
    }
    if (CopyRemoteSettings()) ActivateAds();
}

engine::Routine ORV_Ads::WaitForFirstDownload() {
    while (true) {
        // The flag is sampled before the wait, so the loop ends one end-of-frame after it is first
        // seen true. With the second wait below, the copy runs two end-of-frames after that
        // sighting.
        bool initialized = ORV_Settings_instance->isInitialized;
        co_await engine::EndOfFrame{};
        if (initialized) break;
    }
    // Written before the copy and whatever its result, so the next launch takes the direct path in
    // Start.
    game::WritePref(game::keys::PromoInitialized, 1);
    co_await engine::EndOfFrame{};
    if (CopyRemoteSettings()) ActivateAds();
}

bool ORV_Ads::CopyRemoteSettings() {
    remote_set_ = ORV_Settings_instance->GetRemoteSettings();
    // Without settings the preferences keep their earlier values.
    if (!remote_set_) return false;
    const auto& r = *remote_set_;
    using engine::PlayerPrefs;
    game::WritePref(game::keys::AndroidAppId, r.veltoGPAppID);
    game::WritePref(game::keys::IosAppId, r.veltoIOSAppID);
    game::WritePref(game::keys::AndroidBanner, r.veltoGPBanner);
    game::WritePref(game::keys::IosBanner, r.veltoIOSBanner);
    game::WritePref(game::keys::AndroidInterstitial, r.veltoGPInterstitial);
    game::WritePref(game::keys::IosInterstitial, r.veltoIOSInterstitial);
    game::WritePref(game::keys::AndroidRewarded, r.veltoGPRewarded);
    game::WritePref(game::keys::IosRewarded, r.veltoIOSRewarded);
    game::WritePref(game::keys::AndroidUnityAds, r.sorelAdsGP);
    game::WritePref(game::keys::IosUnityAds, r.sorelAdsIOS);
    std::string rateLink;
    try {
        // By now the ad ids are stored. If this throws, they stay stored, but the false result
        // keeps the ads from being activated.
        rateLink = ORV_Settings_instance->GetRateGameLink();
    } catch (const std::exception& e) {
        engine::Log::Infof("ORV_Ads: the rate link is not stored: {}", e.what());
        return false;
    }
    game::WritePref(game::keys::RateURL, rateLink);
    engine::Log::Info("Rate Link " + engine::EscapeForLog(rateLink));
    return true;
}

void ORV_Ads::ActivateAds() {
    // The first instance to get here keeps the role while ready still refers to it.
    if (!ready) ready = this;
    if (auto* ads = adsManager.get()) ads->SetActive(true);
}

std::string ORV_Ads::NewGameLink() {
    return ORV_Settings_instance->GetNewGameAdLink();
}

void ORV_Ads::ShowNewGameAd() {
    if (ORV_Settings_instance->isInitialized) ORV_Settings_instance->ShowNewGameAd();
}

void ORV_Ads::Register(engine::TypeBuilder<ORV_Ads>& t) {
    t.field("ORV_Settings_instance", &ORV_Ads::ORV_Settings_instance)
        .field("adsManager", &ORV_Ads::adsManager)
        .op("GetRemoteSettings", &ORV_Ads::GetRemoteSettings)
        .op("ShowNewGameAd", &ORV_Ads::ShowNewGameAd);
}

} // namespace services
