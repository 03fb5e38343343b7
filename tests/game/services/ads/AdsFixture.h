#pragma once
// The ads manager prefab in a fresh engine, with unit ids in the progress store.
#include "SdkTestEnv.h"
#include "engine/data/Resources.h"
#include "engine/store/PlayerPrefs.h"
#include "game/common/Constant.h"
#include "game/services/ads/AdRewardManager.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/AdsTypes.h"
#include "game/services/ads/RewardScreens.h"
#include "game/services/ads/TavrelMediationScript.h"

#include <gtest/gtest.h>

namespace adstest {

inline constexpr const char* kRewardedId = "pub-1/2001";
inline constexpr const char* kInterstitialId = "pub-1/2002";

struct Ids {
    std::string rewarded = kRewardedId;
    std::string interstitial = kInterstitialId;
    std::string banner = "pub-1/2003";
};

class AdsTest : public ::testing::Test {
protected:
    explicit AdsTest(sdk::SdkConfig config = sdktest::FastConfig()) : env(std::move(config)) {
        services::RegisterAdsTypes();
        game::Constant::LoadFrom(std::string(STUNT_TEST_FIXTURES) + "/ads/build.json");
    }

    static void StoreIds(const Ids& ids) {
        engine::PlayerPrefs::SetString("AndroidRewarded", ids.rewarded);
        engine::PlayerPrefs::SetString("AndriodInterstitial", ids.interstitial);
        engine::PlayerPrefs::SetString("AndriodBanner", ids.banner);
    }

    // Places the prefab (inactive, as in the game) and activates it, as the cross-promotion does.
    engine::Object* StartAds(const Ids& ids = {}) {
        StoreIds(ids);
        ads = engine::Resources::InstantiatePrefab("AdsManager");
        EXPECT_NE(ads, nullptr);
        ads->SetActive(true);
        controller = ads->GetComponent<services::TavrelMediationScript>();
        return ads;
    }

    // Runs until the client reports initialised and the first reload check has loaded both ads.
    void StartAndLoad(const Ids& ids = {}) {
        StartAds(ids);
        env.Seconds(5.6);
    }

    double FirstTime(const std::string& event) {
        auto e = env.Events(event);
        return e.empty() ? -1 : e.front()["time"].get<double>();
    }

    sdktest::Env env;
    engine::Object* ads = nullptr;
    services::TavrelMediationScript* controller = nullptr;
};

// A stand-in screen that counts what it was asked to pay.
struct PayoutScreen : engine::Component {
    std::vector<services::AdRewardManager::RewardType> canvasPaid;
    int menuPaid = 0;
    void RegisterAsCanvas() {
        services::RewardScreens::SetCanvasManager(*this, [this](auto r) { canvasPaid.push_back(r); });
    }
    void RegisterAsMenu() {
        services::RewardScreens::SetMainMenu(*this, [this] { ++menuPaid; });
    }
};

} // namespace adstest
