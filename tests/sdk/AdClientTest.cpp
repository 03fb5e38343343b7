// The ad-mediation stand-in: initialisation, loads, shows, rewards and the event log.
#include "SdkTestEnv.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/MediationAdapters.h"
#include "sdk/ads/MediationClient.h"
#include "sdk/ads/RewardedAd.h"

#include <gtest/gtest.h>

using namespace sdk::ads;
using sdktest::Env;

namespace {

// A well-formed id, judging by the load cases below: text, a slash, then digits. Ids without the
// slash, with a space or with letters after the slash end in a failed load.
constexpr const char* kUnit = "pub-123/456";

// Records what an ad reported, in order.
struct Trace {
    // The handlers capture this Trace by address and append to one list, so the order across
    // different events is kept. A Trace must stay alive and in place for as long as a watched ad
    // can still report.
    std::vector<std::string> events;
    void Watch(InterstitialAd& ad) {
        ad.OnAdLoaded += [this] { events.push_back("loaded"); };
        ad.OnAdFailedToLoad += [this](const std::string& m) { events.push_back("failed: " + m); };
        ad.OnAdOpening += [this] { events.push_back("opening"); };
        ad.OnAdClosed += [this] { events.push_back("closed"); };
        ad.OnAdLeavingApplication += [this] { events.push_back("leaving"); };
    }
    void Watch(RewardedAd& ad) {
        ad.OnAdLoaded += [this] { events.push_back("loaded"); };
        ad.OnAdFailedToLoad += [this](const std::string& m) { events.push_back("failed: " + m); };
        ad.OnAdOpening += [this] { events.push_back("opening"); };
        ad.OnAdFailedToShow += [this](const std::string& m) { events.push_back("failed to show: " + m); };
        // The amount is cut to a whole number, so 2 gems reads "reward gems 2" and a fraction
        // would not show up in the trace.
        ad.OnUserEarnedReward += [this](const Reward& r) {
            events.push_back("reward " + r.type + " " + std::to_string(int(r.amount)));
        };
        ad.OnAdClosed += [this] { events.push_back("closed"); };
    }
};

// Brings the client up for tests that need it ready. The 0.2 s is twice the configured delay, and
// the call leaves two lines in the event log, which tests that count lines must allow for. A
// failed ASSERT here leaves only this helper, so the calling test runs on.
void Initialise(Env& env) {
    MediationClient::Initialize(nullptr);
    env.Seconds(0.2);
    ASSERT_TRUE(MediationClient::IsInitialized());
}

TEST(AdClient, InitialiseReportsCompleteAfterTheConfiguredDelay) {
    Env env;
    int calls = 0;
    MediationClient::Initialize([&](const InitializationStatus& s) {
        ++calls;
        EXPECT_TRUE(s.complete);
    });
    env.Frames(4); // 0.08 s of 0.1
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(MediationClient::IsInitialized());
    // Six frames make 0.12 s. The checks sit on both sides of the 0.1 s mark and skip the frame
    // that falls right on it, where rounding could tip the result either way.
    env.Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(MediationClient::IsInitialized());
    EXPECT_EQ(env.EventNames("ads"), (std::vector<std::string>{"initialize", "initialized"}));
}

struct LoadCase {
    const char* name;
    std::string unit;
    bool initialise;
    bool failLoad;
    double fillRate;
    // The one trace entry the load must end with, written exactly as Trace formats it. "loaded"
    // also means that IsLoaded() must be true afterwards.
    std::string expected;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in
// failure messages, where it would otherwise dump the struct's raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class AdLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(AdLoad, EndsLoadedOrFailedWithAMessage) {
    auto config = sdktest::FastConfig();
    config.ads.failLoad = GetParam().failLoad;
    config.ads.failLoadMessage = "Forced failure";
    config.ads.fillRate = GetParam().fillRate;
    Env env(config);
    // Without this step the load is still accepted and fails only after the usual delay, like the
    // other failures.
    if (GetParam().initialise) Initialise(env);
    auto ad = InterstitialAd::Create(GetParam().unit);
    Trace trace;
    trace.Watch(*ad);
    ad->LoadAd(AdRequest::Builder().Build());
    // Even a bad id, which could be refused at once, is reported only when the load time is over.
    // Nothing may arrive in the first 9 frames; 11 frames make 0.22 s, past the 0.2 s.
    env.Frames(9); // 0.18 s of 0.2
    EXPECT_TRUE(trace.events.empty());
    env.Frames(2);
    // Comparing the whole list also proves that a load ends once: a second report, or a failure
    // next to a success, would break the match.
    EXPECT_EQ(trace.events, std::vector<std::string>{GetParam().expected});
    EXPECT_EQ(ad->IsLoaded(), GetParam().expected == "loaded");
}

// The last argument turns each case name into the test's suffix, so names must be unique and hold
// only characters GoogleTest accepts there. "Forced" keeps a fill rate of 1 and "NoFill" leaves
// the forced failure off, so each message has a single possible cause.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdLoad,
    ::testing::Values(
        LoadCase{"WellFormed", kUnit, true, false, 1, "loaded"},
        LoadCase{"EmptyId", "", true, false, 1, "failed: Ad unit id is empty"},
        LoadCase{"NoSlash", "pub123", true, false, 1, "failed: Malformed ad unit id \"pub123\""},
        LoadCase{"SpaceInId", "pub 1/2", true, false, 1, "failed: Malformed ad unit id \"pub 1/2\""},
        LoadCase{"LettersInSlot", "pub/abc", true, false, 1, "failed: Malformed ad unit id \"pub/abc\""},
        LoadCase{"Forced", kUnit, true, true, 1, "failed: Forced failure"},
        LoadCase{"NoFill", kUnit, true, false, 0, "failed: No fill"},
        LoadCase{"BeforeInitialise", kUnit, false, false, 1, "failed: The ad client is not initialised"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdClient, FillRateDrawsRepeatWithTheSameSeed) {
    // Each run builds a new Env from the same seed and records 16 loads as a string of 1s and 0s,
    // so two runs can be compared draw by draw.
    auto run = [] {
        auto config = sdktest::FastConfig();
        config.ads.fillRate = 0.5;
        config.ads.seed = 7;
        Env env(config);
        Initialise(env);
        std::string fills;
        for (int i = 0; i < 16; ++i) {
            auto ad = InterstitialAd::Create(kUnit);
            ad->LoadAd(AdRequest::Builder().Build());
            env.Seconds(0.3);
            fills += ad->IsLoaded() ? '1' : '0';
        }
        return fills;
    };
    std::string first = run();
    EXPECT_EQ(first, run());
    // Two runs that always fill, or never do, would also be equal. Finding both digits shows that
    // the rate of 0.5 really decides between the outcomes.
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first.find('0'), std::string::npos);
}

TEST(AdClient, AShownInterstitialIsNoLongerLoadedAndClosesAfterItsLength) {
    Env env;
    Initialise(env);
    auto ad = InterstitialAd::Create(kUnit);
    Trace trace;
    trace.Watch(*ad);
    ad->LoadAd(AdRequest::Builder().Build());
    env.Seconds(0.3);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    // No frame has run since Show(), so the ad must be used up and the screen taken within the
    // call itself.
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(AdScreen::IsShowing());
    env.Seconds(0.9);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"loaded", "opening"}));
    env.Seconds(0.2);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_FALSE(AdScreen::IsShowing());
    ad->Show(); // used up: nothing happens
    env.Seconds(0.5);
    EXPECT_EQ(trace.events.size(), 3u);
    // Trace has no failed-to-show entry for interstitials, so the refused second show can be seen
    // only in the event log.
    EXPECT_EQ(env.Events("interstitial.show_not_ready").size(), 1u);
}

struct ShowCase {
    const char* name;
    // Seconds from the show until the ad closes by itself ahead of its end; the cases that are not
    // cut short use -1.
    double closeEarlyAfter;
    bool failShow;
    // The trace after loading. The test puts "loaded" in front, since that entry is the same in
    // each case.
    std::vector<std::string> expected;
    std::vector<std::string> logged; // the event log after the show, in order
};

void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardedShow : public ::testing::TestWithParam<ShowCase> {};

TEST_P(RewardedShow, PaysOnlyWhenWatchedToTheEnd) {
    auto config = sdktest::FastConfig();
    config.ads.closeEarlyAfter = GetParam().closeEarlyAfter;
    config.ads.failShow = GetParam().failShow;
    config.ads.rewardType = "gems";
    config.ads.rewardAmount = 2;
    Env env(config);
    Initialise(env);
    auto ad = RewardedAd::Create(kUnit);
    Trace trace;
    trace.Watch(*ad);
    ad->LoadAd(AdRequest::Builder().Build());
    env.Seconds(0.3);
    ad->Show();
    env.Seconds(1.5);
    auto expected = GetParam().expected;
    expected.insert(expected.begin(), "loaded");
    EXPECT_EQ(trace.events, expected);
    // This holds for the forced show failure too: that ad is spent, unlike one refused because
    // another ad is on screen, which stays loaded.
    EXPECT_FALSE(ad->IsLoaded());
    std::vector<std::string> logged; // this ad's lines from its show on
    for (auto& e : env.Events()) {
        if (e["ad"] != ad->id()) continue;
        std::string event = e["event"];
        // Collecting starts at the first show or failed-to-show line and then takes every later
        // line of this ad. Its load lines come earlier, while the list is still empty, and are
        // passed over. A forced failure writes no "rewarded.show" line, so either event has to be
        // able to start the list.
        if (!logged.empty() || event == "rewarded.show" || event == "rewarded.failed_to_show")
            logged.push_back(event);
    }
    EXPECT_EQ(logged, GetParam().logged) << "the log keeps the order in which the game hears it";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedShow,
    ::testing::Values(
        ShowCase{"WatchedToTheEnd",
                 -1,
                 false,
                 {"opening", "reward gems 2", "closed"},
                 {"rewarded.show", "rewarded.earned_reward", "rewarded.closed"}},
        ShowCase{"ClosedEarly", 0.5, false, {"opening", "closed"}, {"rewarded.show", "rewarded.closed"}},
        ShowCase{"FailsToShow",
                 -1,
                 true,
                 {"failed to show: The ad could not be shown"},
                 {"rewarded.failed_to_show"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdClient, APlayerClosingTheAdBeforeItsEndGetsNoReward) {
    Env env;
    Initialise(env);
    auto ad = RewardedAd::Create(kUnit);
    Trace trace;
    trace.Watch(*ad);
    ad->LoadAd(AdRequest::Builder().Build());
    env.Seconds(0.3);
    ad->Show();
    env.Seconds(0.5);
    AdScreen::Close();
    // Runs past the moment the full ad would have ended, so a reward still waiting on a timer
    // would show up in the trace.
    env.Seconds(1);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST(AdClient, AFullScreenAdPausesTheGameUntilItCloses) {
    Env env;
    Initialise(env);
    auto interstitial = InterstitialAd::Create(kUnit);
    auto rewarded = RewardedAd::Create(kUnit);
    interstitial->LoadAd(AdRequest::Builder().Build());
    rewarded->LoadAd(AdRequest::Builder().Build());
    env.Seconds(0.3);
    auto& engine = env.engine();
    // An interstitial ends by itself after its length; a rewarded ad here is closed by the player.
    interstitial->Show();
    env.Frames(1);
    // The baseline is read one frame into the ad. Later, 0.92 s into it, game time must be exactly
    // equal, while the ad's own clock keeps running and closes it before 1.12 s.
    double gameTime = engine.time().time;
    EXPECT_TRUE(engine.applicationPaused());
    env.Seconds(0.9);
    EXPECT_EQ(engine.time().time, gameTime) << "the ad's second is not game time";
    env.Seconds(0.2);
    EXPECT_FALSE(engine.applicationPaused());
    rewarded->Show();
    env.Seconds(0.5);
    EXPECT_TRUE(engine.applicationPaused());
    AdScreen::Close();
    // Checked without running a frame: closing the ad resumes the game within the Close() call.
    EXPECT_FALSE(engine.applicationPaused());
    // Read again because game time moved on between the two ads; the old value would let the next
    // check pass even if the game stayed stopped.
    gameTime = engine.time().time;
    env.Frames(2);
    EXPECT_GT(engine.time().time, gameTime);
}

TEST(AdClient, ASecondAdCannotBeShownWhileOneIsOnScreen) {
    Env env;
    Initialise(env);
    auto first = InterstitialAd::Create(kUnit);
    auto second = RewardedAd::Create(kUnit);
    Trace trace;
    trace.Watch(*second);
    first->LoadAd(AdRequest::Builder().Build());
    second->LoadAd(AdRequest::Builder().Build());
    env.Seconds(0.3);
    first->Show();
    second->Show();
    // The refusal is reported inside Show(), as no frame runs in between. The ad keeps its load
    // and is not used up.
    EXPECT_EQ(trace.events.back(), "failed to show: Another ad is on screen");
    EXPECT_TRUE(second->IsLoaded());
}

TEST(AdClient, ADestroyedAdReportsNothingMore) {
    Env env;
    Initialise(env);
    auto ad = InterstitialAd::Create(kUnit);
    Trace trace;
    trace.Watch(*ad);
    ad->LoadAd(AdRequest::Builder().Build());
    // Destroyed while the load is still pending. The 0.5 s that follow outlast the 0.2 s load
    // time, so the waiting result must be dropped, not delivered late.
    ad->Destroy();
    env.Seconds(0.5);
    EXPECT_TRUE(trace.events.empty());
    EXPECT_FALSE(ad->IsLoaded());
}

TEST(AdClient, ADroppedAdOnScreenStillReportsItsReward) {
    // The client keeps a shown ad alive until it closes, even when the game let go of it.
    Env env;
    Initialise(env);
    // Declared outside the block because the handlers still write to it after the test's own hold
    // on the ad has ended.
    Trace trace;
    {
        auto ad = RewardedAd::Create(kUnit);
        trace.Watch(*ad);
        ad->LoadAd(AdRequest::Builder().Build());
        env.Seconds(0.3);
        ad->Show();
    }
    env.Seconds(1.5);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"loaded", "opening", "reward coins 1", "closed"}));
}

TEST(AdClient, TheRequestKeepsEveryEntryInOrder) {
    auto request = AdRequest::Builder()
                       .AddTestDevice(AdRequest::kTestDeviceSimulator)
                       .AddKeyword("game")
                       .SetGender(Gender::Male)
                       .SetBirthday({1985, 1, 1})
                       .TagForChildDirectedTreatment(false)
                       .AddExtra("color_bg", "9B30FF")
                       .Build();
    // The request becomes an array with one small object per entry. A single JSON object would
    // lose the order and could not hold a repeated key. Month and day are padded to two digits, so
    // {1985, 1, 1} gives "1985-01-01".
    EXPECT_EQ(request.ToJson(), nlohmann::json::parse(R"([{"testDevice":"SIMULATOR"},{"keyword":"game"},
        {"gender":"male"},{"birthday":"1985-01-01"},{"childDirected":false},{"extra":{"color_bg":"9B30FF"}}])"));
}

TEST(AdClient, EveryCallIsOneFlushedLineOfTheEventLog) {
    Env env;
    Initialise(env);
    auto banner = BannerView::Create(kUnit, AdSize::Banner(), AdPosition::Bottom);
    banner->LoadAd(AdRequest::Builder().AddKeyword("game").Build());
    env.Seconds(0.3);
    // Read while the engine still runs: every line is already on disk.
    auto lines = env.Events();
    // Two lines come from Initialise and three from the banner: create, load and loaded. The
    // ASSERT stops the test before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2]["event"], "banner.create");
    EXPECT_EQ(lines[2]["position"], "bottom");
    EXPECT_EQ(lines[3]["event"], "banner.load");
    EXPECT_EQ(lines[3]["request"], nlohmann::json::parse(R"([{"keyword":"game"}])"));
    EXPECT_EQ(lines[4]["event"], "banner.loaded");
    // Numbering starts at 1 and has no gaps, so the line at index 0 has seq 1 and the last one has
    // seq 5.
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]["seq"], i + 1);
    EXPECT_EQ(sdk::Runtime::Get().log().path(), (env.dir() / "sdk-events.jsonl").string());
}

TEST(AdClient, TheAdaptersRecordTheirCalls) {
    Env env;
    Adapter1::SetConsent(true);
    Adapter2::SetHasUserConsent(false);
    Adapter2::SetIsAgeRestrictedUser(true);
    Adapter2::Initialize();
    Adapter3::SetConsent(true);
    Adapter4::SetConsent({{"gdpr", "1"}});
    auto lines = env.Events();
    // Six calls give six lines, with neither the client initialised nor a frame run: the adapters
    // write to the log directly.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]["adapter"], "adapter1");
    EXPECT_EQ(lines[0]["value"], true);
    EXPECT_EQ(lines[1]["call"], "SetHasUserConsent");
    EXPECT_EQ(lines[2]["event"], "adapter.age_restricted");
    EXPECT_EQ(lines[3]["event"], "adapter.initialize");
    EXPECT_EQ(lines[5]["value"], nlohmann::json({{"gdpr", "1"}}));
}

} // namespace
