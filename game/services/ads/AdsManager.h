#pragma once
// The ad facade that screens call: is a rewarded ad ready, show one, show an interstitial. A
// rewarded request with no ad loaded shows nothing and clears the requested reward.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "game/services/ads/TavrelMediationScript.h"

namespace services {

class AdsManager : public engine::Component {
public:
    engine::Ref<TavrelMediationScript> veltoscript;
    // The game-side cross-promotion component (ORV_Ads) on the cross-promotion manager object, as
    // scene files set it. The promo panels reach that component on their own (ORV_Ads::ready).
    engine::Ref<engine::Component> oRV_Ads;

    // The single facade; set by the first one created, never replaced by a later duplicate.
    static inline engine::Ref<AdsManager> instance;

    void Awake() override;

    bool HasRewardedVideo();
    bool HasVeltoRewardedVideo() { return HasRewardedVideo(); }
    void ShowRewardedVideo();
    void ShowVeltoRewardedVideo();
    void ShowInterstitial();

    static void Register(engine::TypeBuilder<AdsManager>& t);
};

} // namespace services
