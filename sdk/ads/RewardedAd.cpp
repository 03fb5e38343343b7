/*
 * Adds to the shared ad flow a forced show failure and the reward, whose type and amount are read
 * from the configuration when the ad ends.
 */
#include "sdk/ads/RewardedAd.h"

#include "sdk/ads/AdScreen.h"
#include "sdk/core/Runtime.h"

namespace sdk::ads {

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string unitId) {
    auto ad = std::shared_ptr<RewardedAd>(new RewardedAd(std::move(unitId)));
    ad->Record("create", {{"unit", ad->unitId()}});
    return ad;
}

void RewardedAd::Show() {
    auto& config = Runtime::Get().config().ads;
    // Only a loaded ad takes the forced failure, which returns it to Idle; otherwise BeginShow
    // reports that it is not ready.
    if (IsLoaded() && config.failShow) return FailShow("The ad could not be shown");
    if (BeginShow()) AdScreen::Present(shared_from_this());
}

void RewardedAd::RaiseReward(bool watchedToEnd) {
    if (!watchedToEnd) return;
    auto& config = Runtime::Get().config().ads;
    Reward reward{config.rewardType, config.rewardAmount};
    Record("earned_reward", {{"type", reward.type}, {"amount", reward.amount}});
    OnUserEarnedReward.Raise(reward);
}

} // namespace sdk::ads
