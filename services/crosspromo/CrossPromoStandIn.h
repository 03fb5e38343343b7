#pragma once
// Stands in for the cross-promotion manager's start of the ads until the cross-promotion service
// is built: when its object becomes active it keeps that object across scene changes, stores the
// unit ids it carries (if any) and places (once per run) and activates the ads manager object,
// which survives scene changes too.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace services {

class CrossPromoStandIn : public engine::Component {
public:
    // Unit ids written to the progress store before the ads start; empty ones are left alone.
    std::string bannerId;
    std::string interstitialId;
    std::string rewardedId;
    // The ads manager object; the prefab "AdsManager" is placed when it is not set.
    engine::Ref<engine::Object> adsManager;

    void OnEnable() override;

    static void Register(engine::TypeBuilder<CrossPromoStandIn>& t);

private:
    void StoreIds() const;
    engine::Object* AdsManagerObject();

    static inline engine::Ref<engine::Object> placed_; // the one placed this run
};

void RegisterCrossPromoStandInTypes();

} // namespace services
