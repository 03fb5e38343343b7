// The mediation controller on the ads manager prefab, against the ad stand-in.
#include "AdsFixture.h"

using namespace adstest;
using engine::PlayerPrefs;
using services::AdRewardManager;
using services::AdsManager;

namespace {

struct ConsentCase {
    // The stored "ConsentPopUp" value before the ads object starts.
    int stored;
    // Whether the adapters are expected to hear of the consent.
    bool forwarded;
    // The stored value expected afterwards: 1 turns into 2 once forwarded, and the other values
    // tested stay as they were.
    int after;
};

void PrintTo(const ConsentCase& c, std::ostream* os) {
    *os << "ConsentPopUp=" << c.stored;
}

class Consent : public AdsTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(Consent, IsForwardedOnlyOnceAfterThePlayerAccepted) {
    // Stored before the prefab is activated, since that is when the controller acts on it.
    PlayerPrefs::SetInt("ConsentPopUp", GetParam().stored);
    StoreIds({});
    ads = engine::Resources::InstantiatePrefab("AdsManager");
    env.Frames(2);
    EXPECT_TRUE(env.Events("adapter.consent").empty()) << "nothing happens while the object is inactive";
    ads->SetActive(true);
    env.Frames(2);
    auto calls = env.Events("adapter.consent");
    if (GetParam().forwarded) {
        // One consent makes four calls: three that pass the plain value true and a fourth that
        // passes a map of strings. Their order is fixed, which is why the checks go by index.
        ASSERT_EQ(calls.size(), 4u);
        EXPECT_EQ(calls[0]["adapter"], "adapter1");
        EXPECT_EQ(calls[1]["call"], "SetHasUserConsent");
        EXPECT_EQ(calls[2]["adapter"], "adapter3");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(calls[i]["value"], true);
        EXPECT_EQ(calls[3]["value"], nlohmann::json({{"gdpr_consent_available", "true"}, {"gdpr", "1"}}));
    } else {
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(PlayerPrefs::GetInt("ConsentPopUp", 0), GetParam().after);
}

// Only 1 is forwarded. Since that leaves 2 behind, and 2 is not forwarded, a later start with the
// same preferences stays silent. The 3 shows that a value outside this sequence is neither
// forwarded nor rewritten.
INSTANTIATE_TEST_SUITE_P(Stored, Consent,
                         ::testing::Values(ConsentCase{0, false, 0}, ConsentCase{1, true, 2},
                                           ConsentCase{2, false, 2}, ConsentCase{3, false, 3}));

class Controller : public AdsTest {};

TEST_F(Controller, StartInitialisesTheClientAndRequestsNothingYet) {
    StartAds();
    env.Frames(1);
    // The comparison is of the whole list, so an ad request made this early would fail it as well
    // as a wrong order.
    EXPECT_EQ(
        env.EventNames("ads"),
        (std::vector<std::string>{"initialize", "set_ios_app_pause_on_background", "adapter.initialize"}));
    EXPECT_EQ(env.Events("set_ios_app_pause_on_background")[0]["value"], true);
}

TEST_F(Controller, TheFirstRequestsGoOutFiveSecondsAfterTheClientReportsInitialised) {
    StartAds();
    // Long enough for two reload checks, at about 5.1 s and 10.1 s when the client takes 0.1 s to
    // initialise. The single rewarded load counted below therefore shows that the second check
    // left the loaded ad alone.
    env.Seconds(12);
    double initialised = FirstTime("initialized");
    // Stops here if the event never came, as the differences below would mean nothing.
    ASSERT_GE(initialised, 0);
    EXPECT_NEAR(FirstTime("rewarded.load") - initialised, 5.0, 0.03);
    EXPECT_NEAR(FirstTime("interstitial.load") - initialised, 5.0, 0.03);
    EXPECT_EQ(env.Events("rewarded.load").size(), 1u) << "a loaded ad is kept";
    EXPECT_TRUE(controller->HasSRewardedVideo());
    EXPECT_TRUE(controller->InterstitialLoaded());
}

TEST_F(Controller, EveryRequestCarriesTheFixedTargetingInOrder) {
    StartAndLoad();
    auto request = env.Events("rewarded.load").at(0)["request"];
    // The request is compared as an array, so the order of the entries counts and a missing or
    // extra one fails too.
    EXPECT_EQ(request, nlohmann::json::parse(R"([
        {"testDevice": "SIMULATOR"},
        {"testDevice": "0123456789ABCDEF0123456789ABCDEF"},
        {"testDevice": "FEDCBA9876543210FEDCBA9876543210"},
        {"keyword": "game"}, {"gender": "male"}, {"birthday": "1985-01-01"},
        {"childDirected": false}, {"extra": {"color_bg": "9B30FF"}}])"));
}

TEST_F(Controller, NothingIsRequestedWhileTheClientIsNotInitialised) {
    auto config = sdktest::FastConfig();
    // Far longer than the 20 s waited below, so initialisation cannot finish within the test. The
    // configuration has to be in place before the ads start.
    config.ads.initDelay = 1000;
    sdk::Runtime::Get().Configure(config);
    StartAds();
    env.Seconds(20);
    EXPECT_TRUE(env.Events("rewarded.create").empty());
    EXPECT_FALSE(controller->HasSRewardedVideo());
}

TEST_F(Controller, AnEmptyRewardedIdNeverCreatesARewardedAd) {
    StartAds({.rewarded = ""});
    // Covers three reload checks, at about 5, 10 and 15 s, none of which may create an ad for the
    // empty id.
    env.Seconds(16);
    EXPECT_TRUE(env.Events("rewarded.create").empty());
    // With no ad object at all, the facade's readiness question must cope with null and answer
    // false.
    EXPECT_EQ(controller->rewardedAd, nullptr);
    EXPECT_FALSE(AdsManager::instance->HasRewardedVideo());
}

TEST_F(Controller, AnEmptyInterstitialIdIsRequestedEveryFiveSeconds) {
    StartAds({.interstitial = ""});
    env.Seconds(16);
    auto created = env.Events("interstitial.create");
    // The checks at about 5, 10 and 15 s each find no loaded ad and create one. The second and
    // third first destroy their predecessor, which gives the two destroy events counted at the
    // end.
    ASSERT_EQ(created.size(), 3u);
    for (auto& c : created)
        EXPECT_EQ(c["unit"], "");
    EXPECT_NEAR(created[1]["time"].get<double>() - created[0]["time"].get<double>(), 5.0, 0.03);
    EXPECT_TRUE(env.log().Contains(
        "HandleInterstitialFailedToLoad event received with message: Ad unit id is empty"));
    EXPECT_EQ(env.Events("interstitial.destroy").size(), 2u) << "each new request destroys the previous ad";
}

TEST_F(Controller, ShowingAnInterstitialTwiceLogsNotReadyAndItIsReplacedWithinFiveSeconds) {
    StartAndLoad();
    // Counted beforehand, so the check at the end measures only the replacement and does not
    // depend on how many loads came earlier.
    int requestsBefore = int(env.Events("interstitial.load").size());
    controller->ShowInterstitial();
    EXPECT_TRUE(env.log().Contains("Interstitial is ready, showing it"));
    // Called with no time passing in between: the first show has already used up the loaded ad, so
    // this one must only log.
    controller->ShowInterstitial();
    EXPECT_TRUE(env.log().Contains("Interstitial is not ready yet"));
    EXPECT_EQ(env.Events("interstitial.show").size(), 1u);
    // The game's clock stands still for the second the ad is on screen, then 5 s of game time.
    env.Seconds(1 + 5.1);
    EXPECT_EQ(int(env.Events("interstitial.load").size()), requestsBefore + 1);
    EXPECT_TRUE(env.log().ContainsPart("Insterstitial Loaded : InterstitialAd#"));
}

TEST_F(Controller, ARewardedShowThatIsNotReadyLogsAndShowsNothing) {
    // Unlike an empty id, a malformed one still gets an ad object; it just never becomes ready.
    // That is what the null check below tells apart.
    StartAds({.rewarded = "not-an-id"});
    // Past the first check at about 5.1 s, with time left for a load to finish or fail.
    env.Seconds(5.6);
    ASSERT_NE(controller->rewardedAd, nullptr);
    // This way in goes to the show without asking first, so the controller logs that the ad is not
    // ready.
    AdsManager::instance->ShowVeltoRewardedVideo();
    EXPECT_TRUE(env.log().Contains("Rewarded ad is not ready yet"));
    AdsManager::instance->ShowRewardedVideo(); // tests readiness first: silent
    EXPECT_EQ(env.log().Count("Rewarded ad is not ready yet"), 1);
    EXPECT_TRUE(env.Events("rewarded.show").empty());
}

TEST_F(Controller, FreeModeAdFallsBackToTheInterstitial) {
    // The empty id guarantees that no rewarded ad exists, while the interstitial keeps its usual
    // id and has loaded by 5.6 s.
    StartAds({.rewarded = ""});
    env.Seconds(5.6);
    controller->ShowFreeModeAd();
    EXPECT_EQ(env.Events("interstitial.show").size(), 1u);
}

TEST_F(Controller, TheBannerIsRequestedOnlyWhenAsked) {
    StartAndLoad();
    EXPECT_TRUE(env.Events("banner.create").empty());
    controller->RequestBanner();
    // The second request destroys the first banner before its load has finished, so two banners
    // are created, one is destroyed and only one reports that it loaded.
    controller->RequestBanner();
    env.Seconds(0.3);
    auto created = env.Events("banner.create");
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0]["position"], "bottom");
    EXPECT_EQ(env.Events("banner.destroy").size(), 1u);
    EXPECT_EQ(env.log().Count("HandleAdLoaded event received"), 1);
}

TEST_F(Controller, RestrictAgeGoesToAdapterTwo) {
    StartAds();
    controller->RestrictAge(true);
    auto e = env.Events("adapter.age_restricted");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]["value"], true);
}

TEST_F(Controller, OnAnIosDeviceTheAndroidIdsAreRequested) {
    // The platform is swapped before the ads start, so everything that asks for it during the
    // start sees an iOS device.
    env.engine().SetService(
        std::make_unique<engine::Platform>(env.dir(), engine::PlatformIdentity::IOS, "1.2.3"));
    PlayerPrefs::SetString("IosRewarded", "pub-9/9001");
    PlayerPrefs::SetString("IosInterstitial", "pub-9/9002");
    StartAndLoad();
    EXPECT_EQ(env.Events("rewarded.create").at(0)["unit"], kRewardedId);
    EXPECT_EQ(env.Events("interstitial.create").at(0)["unit"], kInterstitialId);
    EXPECT_EQ(controller->ios_Rewarded, "pub-9/9001");
}

TEST_F(Controller, TheFacadeIsTheFirstOneCreated) {
    StartAds();
    // Kept as a plain pointer to compare identities: activating a second prefab must replace
    // neither the facade nor the reward manager, both of which still belong to the first object.
    auto* first = AdsManager::instance.get();
    ASSERT_NE(first, nullptr);
    auto* second = engine::Resources::InstantiatePrefab("AdsManager");
    second->SetActive(true);
    EXPECT_EQ(AdsManager::instance.get(), first);
    EXPECT_EQ(AdRewardManager::RM.get(), ads->GetComponent<AdRewardManager>());
}

TEST_F(Controller, TheAdsManagerSurvivesASceneChange) {
    StartAds();
    // Replaces the active scene; the object is then looked up by its tag again to show that it is
    // the same one and not a new copy.
    env.engine().ActivateScene(std::make_unique<engine::Scene>("next", 1));
    env.Frames(1);
    EXPECT_NE(AdsManager::instance.get(), nullptr);
    EXPECT_EQ(engine::FindWithTag("velto"), ads);
}

} // namespace
