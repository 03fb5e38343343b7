/*
 * Brings the ads manager object to life when its own object is enabled. OnEnable first stores the
 * ad unit ids, then finds or places the ads manager and activates it, so code that starts with
 * that activation can already read the ids.
 */
#include "services/crosspromo/CrossPromoStandIn.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/store/PlayerPrefs.h"

namespace services {

void CrossPromoStandIn::OnEnable() {
    // The cross-promotion manager, with the analytics clients it carries, lives for the whole run.
    if (!object().parent()) engine::DontDestroyOnLoad(&object());
    StoreIds();
    auto* ads = AdsManagerObject();
    if (!ads) {
        engine::Log::Error("CrossPromoStandIn: the ads manager prefab \"AdsManager\" could not be placed");
        return;
    }
    engine::DontDestroyOnLoad(ads);
    ads->SetActive(true);
}

void CrossPromoStandIn::StoreIds() const {
    auto store = [](const char* key, const std::string& id) {
        // An id left empty must not overwrite one stored earlier, for instance by ORV_Ads, which
        // writes the same keys.
        if (!id.empty()) engine::PlayerPrefs::SetString(key, id);
    };
    store("AndriodBanner", bannerId);
    store("AndriodInterstitial", interstitialId);
    store("AndroidRewarded", rewardedId);
}

engine::Object* CrossPromoStandIn::AdsManagerObject() {
    if (auto* set = adsManager.get()) return set;
    // placed_ is static, so a second component reuses the object the first one placed instead of
    // adding another.
    if (!placed_) placed_ = engine::Resources::InstantiatePrefab("AdsManager");
    adsManager = placed_.get();
    return placed_.get();
}

void CrossPromoStandIn::Register(engine::TypeBuilder<CrossPromoStandIn>& t) {
    t.field("bannerId", &CrossPromoStandIn::bannerId)
        .field("interstitialId", &CrossPromoStandIn::interstitialId)
        .field("rewardedId", &CrossPromoStandIn::rewardedId)
        .field("adsManager", &CrossPromoStandIn::adsManager);
}

void RegisterCrossPromoStandInTypes() {
    engine::RegisterType<CrossPromoStandIn>("CrossPromoStandIn");
}

} // namespace services
