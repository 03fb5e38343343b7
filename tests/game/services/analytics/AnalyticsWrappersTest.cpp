// The analytics wrappers and the game's event table, against the client stand-ins.
#include "SdkTestEnv.h"
#include "game/services/analytics/AnalyticsEvents.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/AnalyticsTypes.h"
#include "game/services/analytics/InitHalVex.h"
#include "game/services/analytics/YelkAnalytics.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/attribution/AttributionClient.h"

#include <gtest/gtest.h>

using namespace services;
using nlohmann::json;

namespace {

// The store link up to the id, so each test appends just the package name and whatever follows it.
const std::string kStore = "https://play.google.com/store/apps/details?id=";

class Analytics : public ::testing::Test {
protected:
    // The initialised flag is static and outlives a test's environment. It is cleared before and
    // after each test, so no test starts with clients that a previous one made ready. The
    // component types must be registered before the prefabs or objects that use them.
    Analytics() {
        InitHalVex::ResetForNewRun();
        RegisterAnalyticsTypes();
    }
    ~Analytics() override { InitHalVex::ResetForNewRun(); }

    // All three wrappers on one object, started and answered.
    void StartClients() {
        auto* o = engine::CreateObject("analytics");
        o->AddComponent<InitHalVex>();
        o->AddComponent<YelkAnalytics>();
        o->AddComponent<AnalyticsManager>();
        // The frame lets the new components start, which sets the dependency check going. Waiting
        // for that check and then letting 0.2 s pass gives its result, and the other clients'
        // answers, time to reach the main thread. Events sent earlier than this are dropped.
        env.Frames(1);
        sdk::analytics::AnalyticsApp::WaitForDependencyChecks();
        env.Seconds(0.2);
    }
    // One summary line per event: "<client> <name> <parameters>".
    std::vector<std::string> Sent() {
        // Keeps the order in which the events were recorded across all clients, so a test can
        // check both the content and the sequence. Events of other kinds, such as activations and
        // attribution calls, are skipped and have to be looked up by name.
        std::vector<std::string> out;
        for (auto& e : env.Events()) {
            std::string ev = e["event"];
            if (ev == "log_event" || ev == "log_app_event")
                out.push_back(e["client"].get<std::string>() + " " + e["name"].get<std::string>() + " " +
                              e["parameters"].dump());
            else if (ev == "progression")
                out.push_back("gameanalytics " + e["status"].get<std::string>() + " " +
                              e["progression"].dump());
        }
        return out;
    }

    sdktest::Env env;
};

TEST_F(Analytics, EventsBeforeTheClientsAreReadyAreDroppedNotQueued) {
    // Sent before any wrapper exists. The list must still be empty once the clients are ready,
    // which tells a dropped event from one that was queued and sent late.
    AnalyticsEvents::CareerLevelStarted(3);
    StartClients();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(InitHalVex::isInitialized.load());
}

TEST_F(Analytics, TheCareerAndFreeRideRowsOfTheEventTable) {
    StartClients();
    // Each call is reported to the clients in the same order: analytics, social, then
    // gameanalytics. Buying a car is no progression, so it gives only the first two lines, and the
    // five calls make fourteen.
    AnalyticsEvents::FreeRideStarted();
    AnalyticsEvents::CareerLevelStarted(4);
    AnalyticsEvents::CareerLevelFailed(4);
    AnalyticsEvents::CareerLevelCompleted(12);
    AnalyticsEvents::CarBought(7);
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{
                  R"(analytics LevelStarted {"FreeMode":"Start"})",
                  R"(social ModeStarted {"Value":"FreeMode"})",
                  R"(gameanalytics Start ["1.2.3","FreeMode"])",
                  R"(analytics LevelStarted {"CareerMode":"4"})",
                  R"(social LevelEvents {"ModeName":"CareerMode","Status":"LevelStarted","level":4})",
                  R"(gameanalytics Start ["1.2.3","CareerMode","4"])",
                  R"(analytics LevelFailed {"CareerMode":"4"})",
                  R"(social LevelEvents {"ModeName":"CareerMode","Status":"LevelFailed","level":4})",
                  R"(gameanalytics Fail ["1.2.3","CareerMode","4"])",
                  R"(analytics LevelComplete {"CareerMode":"12"})",
                  R"(social LevelEvents {"ModeName":"CareerMode","Status":"LevelComplete","level":12})",
                  R"(gameanalytics Complete ["1.2.3","CareerMode","12"])",
                  R"(analytics Cars {"Unlocked":"7"})",
                  R"(social CarUnlocked {"Value":"7"})",
              }));
}

TEST_F(Analytics, ANativeCreativeNamedWithTwoWordsGivesAnUnderscoredParameter) {
    StartClients();
    // Started here because the shared start does not do it; the impression below goes through this
    // client.
    sdk::attribution::Attribution::Start();
    // One call does two things: it logs the analytics event, with the space in the name turned
    // into an underscore, and it reports an impression for the app id taken from the link, without
    // the language suffix. The impression is not among the summary lines and is checked
    // separately.
    EXPECT_TRUE(AnalyticsEvents::NativeShown("Turbo Racer", kStore + "com.maker.turbo&hl=en", "MainMenu"));
    AnalyticsEvents::NativeClickLogged("Turbo Racer");
    EXPECT_EQ(Sent(), (std::vector<std::string>{R"(analytics Native {"Turbo_Racer":"Show"})",
                                                R"(analytics Native {"Turbo_Racer":"Click"})"}));
    auto impression = env.Events("cross_promote_impression").at(0);
    EXPECT_EQ(impression["appId"], "com.maker.turbo");
    EXPECT_EQ(impression["campaign"], "Native");
    EXPECT_EQ(impression["parameters"], json({{"af_sub1", "MainMenu"}, {"custom_param", "val2"}}));
}

TEST_F(Analytics, ClicksGoToTheAttributionClientUnlessTheLinkGivesNoId) {
    StartClients();
    sdk::attribution::Attribution::Start();
    EXPECT_TRUE(AnalyticsEvents::NativeClicked(kStore + "com.maker.a", "Garage", nullptr));
    EXPECT_TRUE(AnalyticsEvents::NewGameClicked(kStore + "com.maker.b&hl=en", nullptr));
    // The "#" after the language suffix keeps the id from being taken out of the link. The call
    // returns false and sends nothing, so three calls leave two clicks.
    EXPECT_FALSE(AnalyticsEvents::NewGameClicked(kStore + "com.maker.c&hl=en#", nullptr));
    auto clicks = env.Events("attribute_and_open_store");
    ASSERT_EQ(clicks.size(), 2u);
    // The placement passed by the caller ends up in "af_sub1"; the new-game click takes no
    // placement and reports "MainMenu".
    EXPECT_EQ(clicks[0]["parameters"], json({{"af_sub1", "Garage"}, {"custom_para", "Native"}}));
    EXPECT_EQ(clicks[1]["appId"], "com.maker.b");
    EXPECT_EQ(clicks[1]["parameters"], json({{"af_sub1", "MainMenu"}, {"custom_para", "Native"}}));
}

TEST_F(Analytics, PushNotificationsAreLoggedOnTheMainThreadOnceAvailable) {
    StartClients();
    sdk::analytics::Messaging::DeliverToken("secret-token");
    sdk::analytics::Messaging::DeliverMessage("news-sender");
    EXPECT_TRUE(env.log().Contains("Received Registration Token"));
    // The arrival of a token is logged, but its text must not appear in any line.
    EXPECT_FALSE(env.log().ContainsPart("secret-token"));
    EXPECT_TRUE(env.log().Contains("Received a new message from: news-sender"));
}

// A sender's name comes from outside: a new line or a terminal escape in it cannot forge a log line.
TEST_F(Analytics, APushSendersControlCharactersAreEscapedInTheLog) {
    StartClients();
    // Holds a line break (0x0a) and an escape character (0x1b). Each must come out as four visible
    // characters, "\x0a" and "\x1b", which keeps the whole name on one log line.
    sdk::analytics::Messaging::DeliverMessage("news\nerror: Progress store lost\x1b[2J");
    EXPECT_TRUE(
        env.log().Contains("Received a new message from: news\\x0aerror: Progress store lost\\x1b[2J"))
        << (env.log().Lines().empty() ? "" : env.log().Lines().back().text);
}

// Does not use the fixture, because the failing dependency status must be in the configuration the
// environment is built with. For the same reason it clears the static flag itself.
TEST(AnalyticsUnavailable, AnUnresolvedDependencyIsNamedAndEventsStayDropped) {
    InitHalVex::ResetForNewRun();
    auto config = sdktest::FastConfig();
    config.analytics.dependencyStatus = int(sdk::analytics::DependencyStatus::UnavailableUpdaterequired);
    sdktest::Env env(config);
    engine::CreateObject("analytics")->AddComponent<InitHalVex>();
    env.Frames(1);
    sdk::analytics::AnalyticsApp::WaitForDependencyChecks();
    env.Frames(1);
    EXPECT_TRUE(
        env.log().Contains("Could not resolve all analytics dependencies: UnavailableUpdaterequired"));
    EXPECT_FALSE(InitHalVex::isInitialized.load());
    // Both ways in are tried after the failed check: an event sent by the game and a message
    // pushed from outside. Neither may leave a trace.
    InitHalVex::LogHalvexEvent("LevelStarted", "CareerMode", "1");
    sdk::analytics::Messaging::DeliverMessage("x");
    EXPECT_TRUE(env.Events("log_event").empty());
    EXPECT_FALSE(env.log().ContainsPart("Received a new message"));
}

TEST_F(Analytics, TheSocialClientActivatesTheAppAtStartAndOnEveryResume) {
    auto* o = engine::CreateObject("social");
    auto* social = o->AddComponent<YelkAnalytics>();
    env.Seconds(0.2);
    EXPECT_EQ(env.Events("activate_app").size(), 1u);
    // Going into the pause must not count as an activation, so the number stays at 1; only the
    // call with false, the return to the game, raises it to 2. That second call goes by message
    // name, which also shows that the handler can be reached that way.
    social->OnApplicationPause(true);
    EXPECT_EQ(env.Events("activate_app").size(), 1u);
    o->SendMessage("OnApplicationPause", false);
    EXPECT_EQ(env.Events("activate_app").size(), 2u);
}

} // namespace
