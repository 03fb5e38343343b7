#pragma once
// The reward router: a screen stores the reward it wants, and when a rewarded ad completes the
// router pays that reward through the screen that can pay it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <cstdint>

namespace services {

class AdRewardManager : public engine::Component {
public:
    enum class RewardType : int32_t {
        None = 0,
        Revive = 1,
        SkipCheckpoint = 2,
        Reward2x = 3,
        CoinReward = 4,
        GemReward = 5,
    };

    // The single router; set by the first one created.
    static inline engine::Ref<AdRewardManager> RM;

    // Paid by the next completed rewarded ad; kept after a payout.
    RewardType rewardType = RewardType::None;

    void Awake() override;

    // true: pay the stored reward; false: forget it.
    void RewardMananger(bool Rewardstate);
    void Rewared();
    void FaildReward();

    static void Register(engine::TypeBuilder<AdRewardManager>& t);
};

const char* RewardTypeName(AdRewardManager::RewardType type);

} // namespace services
