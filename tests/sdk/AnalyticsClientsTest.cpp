// The analytics, social, game-analytics and attribution stand-ins.
#include "SdkTestEnv.h"
#include "engine/data/TypeBuilder.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/analytics/GameAnalytics.h"
#include "sdk/analytics/SocialAppEvents.h"
#include "sdk/attribution/AttributionClient.h"

#include <gtest/gtest.h>

#include <thread>

using sdktest::Env;

namespace {

namespace an = sdk::analytics;

// Exercises four clients through their static calls and checks what reaches the event log or the
// callbacks. Most tests follow one path: build an Env, make a call too early, initialise, call
// again, then read the log to see which calls counted. Analytics becomes ready on a worker thread,
// so its tests join that work before reading results, while the social client needs frames to
// pass.
TEST(AnalyticsClient, TheDependencyCheckAnswersOnAWorkerThread) {
    Env env;
    std::thread::id answeredOn;
    // Starts at a value the check should not give, so the final comparison also proves that the
    // callback ran.
    an::DependencyStatus answer = an::DependencyStatus::UnavailableOther;
    an::AnalyticsApp::CheckAndFixDependenciesAsync([&](an::DependencyStatus s) {
        answeredOn = std::this_thread::get_id();
        answer = s;
    });
    // The callback writes to this test's locals from another thread. Waiting here makes those
    // writes complete before they are read and keeps the locals alive until then.
    an::AnalyticsApp::WaitForDependencyChecks();
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(answer, an::DependencyStatus::Available);
    EXPECT_TRUE(an::AnalyticsApp::DependenciesAvailable());
}

// The two calls differ only in their value, "1" before the check and "2" after it, so the single
// logged entry shows which one was dropped. A null callback is accepted: the check still makes the
// client ready.
TEST(AnalyticsClient, EventsBeforeTheDependenciesAreAvailableAreDropped) {
    Env env;
    an::Analytics::LogEvent("LevelStarted", "CareerMode", "1");
    an::AnalyticsApp::CheckAndFixDependenciesAsync(nullptr);
    an::AnalyticsApp::WaitForDependencyChecks();
    an::Analytics::LogEvent("LevelStarted", "CareerMode", "2");
    auto logged = env.Events("log_event");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["name"], "LevelStarted");
    EXPECT_EQ(logged[0]["parameters"], nlohmann::json({{"CareerMode", "2"}}));
}

TEST(AnalyticsClient, AnUnavailableStatusLeavesTheClientNotReady) {
    auto config = sdktest::FastConfig();
    // The configuration holds the status as a plain integer, hence the cast. The check then
    // reports this value instead of Available.
    config.analytics.dependencyStatus = int(an::DependencyStatus::UnavailableMissing);
    Env env(config);
    an::DependencyStatus answer = an::DependencyStatus::Available;
    an::AnalyticsApp::CheckAndFixDependenciesAsync([&](an::DependencyStatus s) { answer = s; });
    an::AnalyticsApp::WaitForDependencyChecks();
    EXPECT_EQ(answer, an::DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(an::AnalyticsApp::DependenciesAvailable());
    an::Analytics::LogEvent("Cars", "Unlocked", "3");
    EXPECT_TRUE(env.Events("log_event").empty());
}

// Frames have to run for deliveries to arrive. With a token due at 0.1 s and a message at 0.5 s,
// the first 0.2 s brings just the token; another 0.4 s makes 0.6 s in total, which takes in the
// message. The handlers can fill the vector without a lock because they run inside those frames.
TEST(AnalyticsClient, ConfiguredPushDeliveriesArriveOnTheMainThreadOnceTheClientWorks) {
    auto config = sdktest::FastConfig();
    config.analytics.tokenAfter = 0.1;
    config.analytics.messages = {{0.5, "promo-sender"}};
    Env env(config);
    std::vector<std::string> seen;
    // Both handlers are attached before the dependency check starts, so no delivery can come
    // before there is a listener.
    an::Messaging::TokenReceived() += [&](const an::TokenReceivedEventArgs&) { seen.push_back("token"); };
    an::Messaging::MessageReceived() +=
        [&](const an::MessageReceivedEventArgs& e) { seen.push_back("message " + e.message.from); };
    an::AnalyticsApp::CheckAndFixDependenciesAsync(nullptr);
    an::AnalyticsApp::WaitForDependencyChecks();
    env.Seconds(0.2);
    EXPECT_EQ(seen, std::vector<std::string>{"token"});
    env.Seconds(0.4);
    EXPECT_EQ(seen, (std::vector<std::string>{"token", "message promo-sender"}));
}

// Initialisation finishes through frames, not inside Init, so IsInitialized is still false right
// after the call. The delay is 0.1 s and the test waits 0.2 s. Neither early call appears in the
// log afterwards, which shows that they were not kept for later.
TEST(SocialClient, EventsBeforeInitialisationAreDroppedNotQueued) {
    Env env;
    using sdk::social::AppEvents;
    AppEvents::LogAppEvent("ModeStarted", std::nullopt, {{"Value", "FreeMode"}});
    AppEvents::ActivateApp();
    bool done = false;
    AppEvents::Init([&] { done = true; });
    EXPECT_FALSE(AppEvents::IsInitialized());
    env.Seconds(0.2);
    EXPECT_TRUE(done);
    AppEvents::LogAppEvent("LevelEvents", std::nullopt, {{"level", 4}, {"Status", "LevelFailed"}});
    EXPECT_EQ(env.EventNames("social"), (std::vector<std::string>{"init", "initialized", "log_app_event"}));
    auto e = env.Events("log_app_event").at(0);
    EXPECT_EQ(e["parameters"], nlohmann::json({{"level", 4}, {"Status", "LevelFailed"}}));
    // An absent sum is logged as an explicit null, not left out or written as zero.
    EXPECT_TRUE(e["valueToSum"].is_null());
}

// Unlike the social client, this one is ready as soon as Initialize returns, so no frames are run.
// Of the four progression calls the first comes too early and leaves three entries.
TEST(GameAnalyticsClient, ProgressionEventsCarryOneToThreeTextsOnceInitialised) {
    Env env;
    using namespace sdk::gameanalytics;
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Start, "dropped");
    GameAnalytics::Initialize();
    EXPECT_TRUE(GameAnalytics::HasBeenInitialized());
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Start, "a");
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Fail, "a", "b");
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Complete, "a", "b", "c");
    auto events = env.Events("progression");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["status"], "Start");
    // A flat list of strings builds a JSON array. Doubling the braces around two strings would
    // build an object instead.
    EXPECT_EQ(events[1]["progression"], nlohmann::json({"a", "b"}));
    EXPECT_EQ(events[2]["status"], "Complete");
    EXPECT_EQ(events[2]["progression"], nlohmann::json({"a", "b", "c"}));
}

// Receives the store link as a message sent to its object. The operation is found by its
// registered name, so the string in Register has to match the message the client sends.
struct LinkCatcher : engine::Component {
    std::vector<std::string> links;
    void onOpenStoreLinkGenerated(std::string link) { links.push_back(link); }
    static void Register(engine::TypeBuilder<LinkCatcher>& t) {
        t.op("onOpenStoreLinkGenerated", &LinkCatcher::onOpenStoreLinkGenerated);
    }
};

// With opening switched off, a click sends the link to the target object, built from the promoted
// app's id: "com.other" ends up as the id parameter. The call made before Init and Start yields
// neither a link nor a log entry.
TEST(AttributionClient, AClickHandsTheStoreLinkBackWhenConfiguredSo) {
    // The type is registered before AddComponent so that the component's operation is known when
    // the message arrives.
    engine::RegisterType<LinkCatcher>("LinkCatcher");
    auto config = sdktest::FastConfig();
    config.attribution.clickOpensStore = false;
    Env env(config);
    using sdk::attribution::Attribution;
    auto* target = engine::CreateObject("panel");
    auto* catcher = target->AddComponent<LinkCatcher>();
    Attribution::AttributeAndOpenStore("com.dropped", "Native", {}, target);
    Attribution::Init("secret-key", "com.example.game");
    Attribution::Start();
    Attribution::RecordCrossPromoteImpression("com.other", "Native", {{"af_sub1", "Menu"}});
    Attribution::AttributeAndOpenStore("com.other", "Native", {{"custom_para", "Native"}}, target);
    env.Frames(1);
    EXPECT_EQ(catcher->links,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.other"});
    EXPECT_EQ(
        env.EventNames("attribution"),
        (std::vector<std::string>{"init", "start", "cross_promote_impression", "attribute_and_open_store"}));
    // Searching the whole serialised event catches the key under whatever member name it might be
    // written.
    auto init = env.Events("init").at(0);
    EXPECT_EQ(init.dump().find("secret-key"), std::string::npos) << "the developer key stays out of the log";
}

} // namespace
