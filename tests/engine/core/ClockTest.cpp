/*
 * Checks how game time is shared out among physics steps, coroutine waits and delayed calls. A
 * test builds an Engine, puts a small counting or logging component on an object, feeds frame
 * lengths in seconds to Frame or RunFrames, and then reads the component's members. Nothing waits
 * on the real clock, so the results are repeatable. Game time is frame time multiplied by the time
 * scale, so a change of scale between frames moves the moment a wait or call comes due.
 */
#include "TestHelpers.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct StepCounter : Component {
    int steps = 0, frames = 0;
    // Starts at a value that no frame here produces, so a later 0 proves that Update stored a zero
    // delta.
    float lastDelta = -1;
    void FixedUpdate() override { ++steps; }
    void Update() override {
        ++frames;
        lastDelta = Time::deltaTime();
    }
};

struct StepCase {
    double dt;
    float scale;
    std::vector<int> steps;
};

class PhysicsStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsStepTest, StepsPerFrameFollowTheGameClock) {
    Engine engine;
    auto* c = CreateObject("c")->AddComponent<StepCounter>();
    Time::SetTimeScale(GetParam().scale);
    std::vector<int> seen;
    for (size_t i = 0; i < GetParam().steps.size(); ++i) {
        // The counter runs on across frames, so the difference gives this frame's steps. Time left
        // over from one frame counts towards the next.
        int before = c->steps;
        engine.Frame(GetParam().dt);
        seen.push_back(c->steps - before);
    }
    EXPECT_EQ(seen, GetParam().steps);
}

// A step is 0.02 s. At 1/60 s the first frame brings 0.0167 s, too little for a step, and the
// second raises the sum to 0.0333 s, enough for one. The 0.5 s row expects 66 steps in four
// frames, not 100, which fits a frame counting for at most a third of a second: 16.7, 33.3, 50 and
// 66.7 steps, whose whole parts grow by 16, 17, 17 and 16.
INSTANTIATE_TEST_SUITE_P(Rates, PhysicsStepTest,
                         ::testing::Values(StepCase{1.0 / 60, 1, {0, 1, 1, 1, 1, 1}},
                                           StepCase{1.0 / 30, 1, {1, 2, 2, 1, 2, 2}},
                                           StepCase{0.05, 1, {2, 3, 2, 3}},
                                           StepCase{0.5, 1, {16, 17, 17, 16}},
                                           StepCase{0.02, 0.5f, {0, 1, 0, 1}}, StepCase{0.02, 0, {0, 0, 0}}));

struct Waiter : Component {
    std::vector<std::string> log;
    Routine Frames() {
        log.push_back("begin");
        co_await NextFrame{};
        log.push_back("frame " + std::to_string(Time::frameCount()));
        co_await EndOfFrame{};
        log.push_back("end " + std::to_string(Time::frameCount()));
        co_await NextPhysicsStep{};
        log.push_back("step " + std::to_string(Time::frameCount()));
    }
    Routine Seconds(float s) {
        co_await WaitSeconds{s};
        log.push_back("seconds at " + std::to_string(Time::frameCount()));
    }
};

TEST(RoutineTest, EachWaitResumesWhereTheFrameOrderSays) {
    Engine engine;
    auto* w = CreateObject("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Frames());
    EXPECT_EQ(w->log, std::vector<std::string>{"begin"}) << "runs at once up to the first wait";
    engine.Frame(0.01); // frame 1: no physics step at 0.01
    engine.Frame(
        0.01); // frame 2: one step, before the routine's wait is issued? it's issued in frame 1's end
    // The routine has already run to its end, so this frame must add nothing to the log.
    engine.Frame(0.01); // frame 3
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "frame 1", "end 1", "step 2"}));
}

TEST(RoutineTest, SecondWaitsCountScaledTimeAndHoldAtScaleZero) {
    Engine engine;
    auto* w = CreateObject("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Seconds(0.1f));
    engine.RunFrames(4, 0.02); // 0.08 s
    EXPECT_TRUE(w->log.empty());
    Time::SetTimeScale(0);
    engine.RunFrames(50, 0.02);
    EXPECT_TRUE(w->log.empty()) << "scale 0 holds second-waits";
    Time::SetTimeScale(1);
    engine.Frame(0.02);
    // The 4 + 50 + 1 frames make 55: the frame count goes on at scale 0, while the wait ends at
    // 0.08 + 0.02 = 0.10 s of game time.
    EXPECT_EQ(w->log, std::vector<std::string>{"seconds at 55"});
}

TEST(RoutineTest, TimeScaleZeroGivesZeroDeltaButFramesStillRun) {
    Engine engine;
    auto* c = CreateObject("c")->AddComponent<StepCounter>();
    engine.Frame(0.02);
    Time::SetTimeScale(0);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "reads back at once";
    int steps = c->steps;
    engine.RunFrames(10, 0.02);
    EXPECT_EQ(c->steps, steps);
    EXPECT_EQ(c->lastDelta, 0.0f);
    EXPECT_EQ(c->frames, 11);
    Time::SetTimeScale(-1);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "negative values are ignored";
}

TEST(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    Engine engine;
    Object* o = CreateObject("w");
    auto* w = o->AddComponent<Waiter>();
    w->StartRoutine(w->Seconds(0.05f));
    w->SetEnabled(false);
    engine.RunFrames(5, 0.02);
    EXPECT_EQ(w->log.size(), 1u) << "a disabled component's routine goes on";
    w->SetEnabled(true);
    w->log.clear();
    auto h = w->StartRoutine(w->Seconds(0.05f));
    EXPECT_TRUE(h.Running());
    o->SetActive(false);
    // Read before another frame runs, so deactivation has to stop the routine at once. Activating
    // the object again does not bring it back.
    EXPECT_FALSE(h.Running());
    o->SetActive(true);
    engine.RunFrames(5, 0.02);
    EXPECT_TRUE(w->log.empty());
    test::QuietLog quiet;
    LogCapture log;
    o->SetActive(false);
    EXPECT_FALSE(w->StartRoutine(w->Seconds(0)).Running()) << "no routine on an inactive object";
    EXPECT_TRUE(log.ContainsPart("inactive"));
}

struct Caller : Component {
    int once = 0, repeats = 0;
    void Once() { ++once; }
    void Repeat() { ++repeats; }
};

TEST(DelayedCallTest, SingleAndRepeatingCallsFollowScaledTime) {
    Engine engine;
    Object* o = CreateObject("c");
    auto* c = o->AddComponent<Caller>();
    // The last argument is the name by which IsInvoking and CancelInvoke find a pending call.
    c->Invoke([c] { c->Once(); }, 0.1f, "Once");
    c->InvokeRepeating([c] { c->Repeat(); }, 0.1f, 0.1f, "Repeat");
    engine.RunFrames(4, 0.02);
    EXPECT_EQ(c->once, 0);
    engine.Frame(0.02); // 0.10 s
    EXPECT_EQ(c->once, 1);
    EXPECT_EQ(c->repeats, 1);
    Time::SetTimeScale(2);
    engine.RunFrames(5, 0.02); // 0.2 s of game time more
    EXPECT_EQ(c->once, 1);
    // Five frames of 0.02 s at scale 2 take game time from 0.1 to 0.3 s, so the repeats due at 0.2
    // and 0.3 s raise the count from 1 to 3.
    EXPECT_EQ(c->repeats, 3);
    EXPECT_TRUE(c->IsInvoking("Repeat"));
    Time::SetTimeScale(0);
    engine.RunFrames(20, 0.02);
    EXPECT_EQ(c->repeats, 3) << "scale 0 holds delayed calls";
    Time::SetTimeScale(1);
    engine.Frame(1.0); // one long frame fires a repeating call at most once
    EXPECT_EQ(c->repeats, 4);
    c->SetEnabled(false);
    engine.RunFrames(10, 0.02);
    EXPECT_GT(c->repeats, 4) << "disabling alone does not cancel";
    c->CancelInvoke("Repeat");
    int r = c->repeats;
    engine.RunFrames(10, 0.02);
    EXPECT_EQ(c->repeats, r);
    // With no delay the call is due in the next frame, so an unchanged count shows that
    // deactivation removed it first.
    c->InvokeRepeating([c] { c->Repeat(); }, 0, 0.1f, "Repeat");
    o->SetActive(false);
    engine.RunFrames(10, 0.02);
    EXPECT_EQ(c->repeats, r) << "deactivation cancels";
}

} // namespace
