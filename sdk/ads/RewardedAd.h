#pragma once
// A full-screen video that pays the player when watched to its end. It reports the earned reward
// before it reports that it closed.
#include "sdk/ads/AdBase.h"
#include "sdk/core/Event.h"

namespace sdk::ads {

struct Reward {
    std::string type;
    double amount = 0;
};

class RewardedAd : public AdBase {
public:
    static std::shared_ptr<RewardedAd> Create(std::string unitId);

    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<std::string> OnAdFailedToShow;
    Event<Reward> OnUserEarnedReward;
    Event<> OnAdClosed;

    void LoadAd(const AdRequest& request) { StartLoad(request); }
    bool IsLoaded() const { return phase() == Phase::Loaded; }
    void Show();

private:
    explicit RewardedAd(std::string unitId) : AdBase(AdFormat::Rewarded, std::move(unitId)) {}
    void RaiseLoaded() override { OnAdLoaded.Raise(); }
    void RaiseFailedToLoad(const std::string& message) override { OnAdFailedToLoad.Raise(message); }
    void RaiseFailedToShow(const std::string& message) override { OnAdFailedToShow.Raise(message); }
    void RaiseOpening() override { OnAdOpening.Raise(); }
    void RaiseReward(bool watchedToEnd) override;
    void RaiseClosed() override { OnAdClosed.Raise(); }
};

} // namespace sdk::ads
