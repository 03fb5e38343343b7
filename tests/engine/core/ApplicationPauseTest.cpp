// The application-pause hook: game time stands still while any reason holds, the game's own time
// scale is left alone, and components hear the pause begin and end once each.
#include "TestHelpers.h"

#include "engine/data/TypeBuilder.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Records what the engine tells a component: each pause message in order, the number of fixed
// steps and the last frame's delta. The delta starts at -1 so that a 0 proves Update ran during
// the pause.
struct PauseListener : Component {
    std::vector<bool> heard;
    int steps = 0;
    float lastDelta = -1;
    void OnApplicationPause(bool paused) { heard.push_back(paused); }
    void FixedUpdate() override { ++steps; }
    void Update() override { lastDelta = Time::deltaTime(); }
    static void Register(TypeBuilder<PauseListener>& t) {
        // Unlike the two updates, the pause hook is not an override, so it is registered under its
        // name.
        t.op("OnApplicationPause", &PauseListener::OnApplicationPause);
    }
};

class ApplicationPause : public ::testing::Test {
protected:
    // The type is registered once, before any test adds the component.
    static void SetUpTestSuite() { RegisterType<PauseListener>("PauseListener"); }
    Engine engine;
};

TEST_F(ApplicationPause, GameTimeStandsStillUntilEveryReasonIsGoneAndComesBackAsItWas) {
    Object* root = CreateObject("root");
    auto* top = root->AddComponent<PauseListener>();
    auto* child = CreateObject("child", root)->AddComponent<PauseListener>();
    // A kept object, a root and a child together show that the message reaches every kind of
    // placement.
    DontDestroyOnLoad(CreateObject("kept"));
    auto* kept = Find("kept")->AddComponent<PauseListener>();
    // A scale other than 1 tells restoring the game's value apart from resetting it.
    Time::SetTimeScale(0.5f);
    engine.RunFrames(5, 0.02);
    const double time = Time::time();
    const int steps = top->steps;

    engine.SetApplicationPaused("full-screen ad", true);
    engine.SetApplicationPaused("window focus", true);
    engine.SetApplicationPaused("window focus", true); // the same reason twice is one reason
    engine.RunFrames(20, 0.02);
    EXPECT_EQ(Time::time(), time);
    EXPECT_EQ(top->steps, steps) << "no physics steps";
    EXPECT_EQ(top->lastDelta, 0.0f) << "per-frame steps still run, with no time passing";
    EXPECT_EQ(Time::timeScale(), 0.5f) << "the game's own scale is untouched";

    // One call ends a reason that was given twice, so reasons are not counted.
    engine.SetApplicationPaused("window focus", false);
    engine.RunFrames(5, 0.02);
    EXPECT_EQ(Time::time(), time) << "the ad still covers the screen";
    engine.SetApplicationPaused("full-screen ad", false);
    engine.RunFrames(4, 0.02);
    // Four frames of 0.02 s at half speed add 0.04 s; the paused frames are not caught up.
    EXPECT_NEAR(Time::time(), time + 4 * 0.02 * 0.5, 1e-6) << "at the scale the game had set";
    EXPECT_EQ(engine.pauseReasons().size(), 0u);

    // The second reason and the first removal send no message: only the change from none to some,
    // and back, is heard.
    for (auto* listener : {top, child, kept})
        EXPECT_EQ(listener->heard, (std::vector<bool>{true, false})) << "once per change, every object";
}

TEST_F(ApplicationPause, EndingAReasonThatWasNeverGivenChangesNothing) {
    auto* listener = CreateObject("l")->AddComponent<PauseListener>();
    engine.SetApplicationPaused("window focus", false);
    engine.RunFrames(2, 0.02);
    EXPECT_FALSE(engine.applicationPaused());
    EXPECT_TRUE(listener->heard.empty());
    // Time has moved on, so the unmatched end did not leave the engine paused.
    EXPECT_GT(Time::time(), 0.0);
}

} // namespace
