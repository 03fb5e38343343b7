/*
 * Makes the ad components and the reward enum known to the engine's type registry, with the
 * components under their class names.
 */
#include "game/services/ads/AdsTypes.h"

#include "game/services/ads/AdRewardManager.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/Buttons_Ads.h"
#include "game/services/ads/TavrelMediationScript.h"
#include "game/services/ads/VideoAdsButton.h"

namespace services {

void RegisterAdsTypes() {
    using R = AdRewardManager::RewardType;
    // Pairs each reward name with its number, for example SkipCheckpoint with 2. A new reward
    // needs an entry here as well as in the enum and in RewardTypeName, because none of these
    // lists is derived from another.
    engine::RegisterEnum<R>({{"None", int(R::None)},
                             {"Revive", int(R::Revive)},
                             {"SkipCheckpoint", int(R::SkipCheckpoint)},
                             {"Reward2x", int(R::Reward2x)},
                             {"CoinReward", int(R::CoinReward)},
                             {"GemReward", int(R::GemReward)}});
    engine::RegisterType<TavrelMediationScript>("TavrelMediationScript");
    engine::RegisterType<AdsManager>("AdsManager");
    engine::RegisterType<AdRewardManager>("AdRewardManager");
    engine::RegisterType<VideoAdsButton>("VideoAdsButton");
    engine::RegisterType<Buttons_Ads>("Buttons_Ads");
}

} // namespace services
