/*
 * Pays out a completed rewarded ad through whichever screen handles the stored reward. A screen
 * sets rewardType before the ad is shown; RewardMananger(true) then leads to Rewared, which picks
 * the screen by type, while false or FaildReward resets the type to None.
 */
#include "game/services/ads/AdRewardManager.h"

#include "engine/core/Log.h"
#include "game/services/ads/RewardScreens.h"

namespace services {

using RewardType = AdRewardManager::RewardType;

const char* RewardTypeName(RewardType type) {
    switch (type) {
    case RewardType::None:
        return "None";
    case RewardType::Revive:
        return "Revive";
    case RewardType::SkipCheckpoint:
        return "SkipCheckpoint";
    case RewardType::Reward2x:
        return "Reward2x";
    case RewardType::CoinReward:
        return "CoinReward";
    case RewardType::GemReward:
        return "GemReward";
    }
    // Reached only by a number outside the enum. The switch has no default, so a compiler can warn
    // when a new enumerator lacks a case.
    return "Unknown";
}

void AdRewardManager::Awake() {
    // A later router leaves the first one in place while that reference is still set.
    if (!RM) RM = this;
}

void AdRewardManager::RewardMananger(bool Rewardstate) {
    if (Rewardstate)
        Rewared();
    else
        rewardType = RewardType::None;
}

void AdRewardManager::Rewared() {
    switch (rewardType) {
    case RewardType::SkipCheckpoint:
    case RewardType::Reward2x:
        // The type is passed on, because one gameplay payout serves both rewards and has to tell
        // them apart.
        if (!RewardScreens::PayCanvasManager(rewardType))
            engine::Log::Warningf("Reward {} not paid: the gameplay screen (CanvasManager_) is missing",
                                  RewardTypeName(rewardType));
        break;
    case RewardType::CoinReward:
    case RewardType::GemReward:
        // This call carries no type, so coins and gems look the same here; rewardType still holds
        // the difference while the menu pays.
        if (!RewardScreens::PayMainMenu())
            engine::Log::Warningf("Reward {} not paid: the main menu (MainMenu) is missing",
                                  RewardTypeName(rewardType));
        break;
    // Neither value has a payout through this router, and no warning is logged.
    case RewardType::None:
    case RewardType::Revive:
        break;
    }
}

void AdRewardManager::FaildReward() {
    rewardType = RewardType::None;
}

void AdRewardManager::Register(engine::TypeBuilder<AdRewardManager>& t) {
    t.field("rewardType", &AdRewardManager::rewardType)
        .op("RewardMananger", &AdRewardManager::RewardMananger)
        .op("Rewared", &AdRewardManager::Rewared)
        .op("FaildReward", &AdRewardManager::FaildReward);
}

} // namespace services
