#pragma once
// The one component that talks to the ad-mediation client: forwards consent to the adapters once,
// initialises the client, keeps one interstitial and one rewarded ad loaded (a check every 5 s),
// shows them when asked and reports an earned reward to the reward router when the ad closes. A
// rewarded ad that fails to show, or closes unearned, clears the router's pending reward.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/RewardedAd.h"

#include <memory>
#include <string>
#include <vector>

namespace services {

class TavrelMediationScript : public engine::Component {
public:
    std::shared_ptr<sdk::ads::BannerView> bannerView;
    std::shared_ptr<sdk::ads::InterstitialAd> interstitial;
    std::shared_ptr<sdk::ads::RewardedAd> rewardedAd;
    std::string android_Banner;
    std::string ios_Banner; // read and kept; every request uses the Android ids
    std::string andriod_Interstitial;
    std::string ios_Interstitial;
    std::string andriod_Rewarded;
    std::string ios_Rewarded;
    bool isVeltoInitialize = false;
    float delayValue = 5; // countdown of the reload check, seconds
    bool earnedReward = false;

    static constexpr float kReloadInterval = 5;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool HasSRewardedVideo() const;
    bool InterstitialLoaded() const;
    void ShowInterstitial();
    void ShowInterstitialAd() { ShowInterstitial(); }
    void ShowRewardedVideo() { ShowRewardedAd(); }
    void ShowRewardedAd();
    void ShowFreeModeAd();
    void RequestBanner();
    void RequestInterstitial();
    void CreateAndLoadRewardedAd();
    void Consent(bool value);
    void RestrictAge(bool value);

    void LoadRewardedVideo_();
    sdk::ads::AdRequest CreateAdRequest() const;

    static void Register(engine::TypeBuilder<TavrelMediationScript>& t);

private:
    void SubscribeBanner(sdk::ads::BannerView& ad);
    void SubscribeInterstitial(sdk::ads::InterstitialAd& ad);
    void SubscribeRewarded(sdk::ads::RewardedAd& ad);
    void CallBackRewardedVideo(const sdk::ads::Reward& reward);
    void HandleRewardedAdClosed();
    void DropPendingReward();
    void ReadUnitIds();
    void ReadTestDevices();

    std::vector<std::string> testDeviceIds_;
};

} // namespace services
