#pragma once
// A button component: opens the four outside links and, when enabled, sends the ad messages to the
// ads manager object (tagged "velto").
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeBuilder.h"

#include <string_view>

namespace services {

class Buttons_Ads : public engine::Component {
public:
    bool videoAds_ = false; // send "ShowVideoAdsAchievement" on every enable
    bool interstitial_ =
        false; // send "ShowAdsMainMenu" about 1 s after enable, else "CacheInterstitialNew" at once
    bool adsshow = false;
    float time_ = 0;

    void OnEnable() override;

    void RateGame();
    void MoreGames();
    void MarloLike();
    void PrivacyPolicy();
    void ShowVideoAds();
    void CasheAds();
    void Gameover();

    static void Register(engine::TypeBuilder<Buttons_Ads>& t);

private:
    engine::Routine DelayAds_(float t);
    static void SendToAds(std::string_view message);
};

} // namespace services
