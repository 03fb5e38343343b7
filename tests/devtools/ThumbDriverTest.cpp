// The thumb driver plays a small level through the on-screen buttons only: every press is a full
// press or none, it changes its mind at most ten times a second, the car follows the buttons (not
// the follow-AI), and it wins through a right-angle turn and a hairpin. On a driving line it picks
// the line up from wherever the car starts beside it and takes the ring without circling back, and
// it keeps straight over a kicker. For the perturbed runs of `levels check`: late decisions come 0
// to 2 frames late, the same for the same seed, and the start is moved and turned by what the
// options say.
#include "tests/support/LevelTestScene.h"

#include "devtools/LevelAutopilot.h"
#include "engine/physics/BoxCollider.h"
#include "game/car/controls/MobileInput.h"
#include "game/track/DrivingLine.h"
#include "vehiclekit/FollowAI.h"
#include "vehiclekit/Vehicle.h"

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace leveltest {
namespace {

using engine::Vec3;

class ThumbDriverTest : public LevelScene {
protected:
    // The frames between the decisions of a thumb driver with these late decisions, over 400 frames.
    std::vector<int> DecisionGaps(game::LateDecisions late) {
        auto* car = engine::FindWithTag("Car");
        auto* buttons = engine::FindObjectOfType<game::MobileInput>();
        if (!car || !buttons) return {};
        game::ThumbOptions options;
        options.late = late;
        game::ThumbDriver thumbs(options);
        thumbs.SetRoute({{0, 0.3f, 60}, {40, 0.3f, 90}});
        std::vector<int> gaps;
        int last = -1;
        for (int frame = 0; frame < 400; ++frame) {
            Frames(1);
            const int before = thumbs.decisions();
            thumbs.Step(*car->GetComponent<vehiclekit::Vehicle>(), *buttons, engine.time().time);
            if (thumbs.decisions() == before) continue;
            if (last >= 0) gaps.push_back(frame - last);
            last = frame;
        }
        return gaps;
    }
};

TEST_F(ThumbDriverTest, WinsWithFullPressesOnlyAndAtMostTenDecisionsASecond) {
    engine::PlayerPrefs::SetString("GameMode", "Button");
    Open({{"ringPosition", Points({{0, 0.3f, 0},
                                   {0, 0.3f, 60},
                                   {40, 0.3f, 90},
                                   {80, 0.3f, 90},
                                   {80, 0.3f, 40},
                                   {105, 0.3f, 40}})}}); // right, right, then left
    Frames(2);
    game::LevelAutopilot pilot(game::AutopilotOptions{game::Driver::Thumb});
    auto* buttons = engine::FindObjectOfType<game::MobileInput>();
    ASSERT_NE(buttons, nullptr);
    using Press = std::tuple<float, float, float, float, bool>;
    auto now = [&] {
        return Press{buttons->accel, buttons->brake, buttons->steer, buttons->ebrake, buttons->boost};
    };
    std::set<float> accel, brake, steer, ebrake;
    Press last = now();
    double lastChange = -1, closest = 1e9;
    int mismatched = 0;
    for (int i = 0; i < 3000 && pilot.outcome() == game::AutopilotOutcome::Running; ++i) {
        Frames(1);
        // The car took the buttons of the last decision in this step.
        if (auto* car = engine::FindWithTag("Car")) {
            if (car->GetComponent<vehiclekit::Vehicle>()->steering() != buttons->steer) ++mismatched;
            EXPECT_FALSE(car->GetComponentInChildren<vehiclekit::FollowAI>(true)->enabled());
        }
        pilot.Step();
        Press p = now();
        accel.insert(buttons->accel), brake.insert(buttons->brake), steer.insert(buttons->steer),
            ebrake.insert(buttons->ebrake);
        double t = engine.time().time;
        if (p != last) {
            if (lastChange >= 0) closest = std::min(closest, t - lastChange);
            lastChange = t;
            last = p;
        }
    }
    EXPECT_EQ(pilot.outcome(), game::AutopilotOutcome::Won);
    EXPECT_EQ(pilot.ringsPassed(), 6);
    EXPECT_GE(closest, 0.1 - 1e-6) << "no two decisions within a tenth of a second";
    EXPECT_EQ(mismatched, 0) << "the car steers as the buttons say";
    auto within = [](const std::set<float>& seen, std::set<float> allowed) {
        return std::includes(allowed.begin(), allowed.end(), seen.begin(), seen.end());
    };
    EXPECT_TRUE(within(accel, {0, 1}));
    EXPECT_TRUE(within(brake, {0, 1}));
    EXPECT_TRUE(within(steer, {-1, 0, 1}));
    EXPECT_TRUE(within(ebrake, {0, 1}));
    EXPECT_EQ(steer.size(), 3u) << "it steered both ways";
}

TEST_F(ThumbDriverTest, LateDecisionsComeZeroToTwoFramesLateAndTheSameForTheSameSeed) {
    engine::PlayerPrefs::SetString("GameMode", "Button");
    Open({{"ringPosition", Points({{0, 0.3f, 0}, {0, 0.3f, 60}, {40, 0.3f, 90}})}});
    Frames(2);
    const std::vector<int> onTime = DecisionGaps({});
    ASSERT_GT(onTime.size(), 50u);
    EXPECT_EQ(std::set<int>(onTime.begin(), onTime.end()), std::set<int>{5}) << "every 0.1 s, 5 frames";

    const std::vector<int> late = DecisionGaps({7, 2});
    ASSERT_GT(late.size(), 40u);
    EXPECT_EQ(std::set<int>(late.begin(), late.end()), (std::set<int>{5, 6, 7})) << "0, 1 or 2 frames late";
    EXPECT_EQ(DecisionGaps({7, 2}), late) << "the same seed, the same decisions";
    EXPECT_NE(DecisionGaps({8, 2}), late) << "another seed, other decisions";
}

TEST_F(ThumbDriverTest, APerturbedStartIsMovedAndTurnedByTheOptions) {
    Open({{"ringPosition", Points({{0, 0.3f, 0}, {0, 0.3f, 60}})}});
    Frames(2);
    auto* car = engine::FindWithTag("Car");
    ASSERT_NE(car, nullptr);
    const Vec3 at = car->transform().position();
    const float heading = car->transform().eulerAngles().y;
    game::AutopilotOptions options{game::Driver::Thumb};
    options.startShift = {0.04f, -0.03f};
    options.startTurn = -0.8f;
    game::LevelAutopilot pilot(options);
    pilot.Step();
    const Vec3 moved = car->transform().position() - at;
    EXPECT_NEAR(moved.x, 0.04f, 1e-4f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
    EXPECT_NEAR(moved.z, -0.03f, 1e-4f);
    EXPECT_NEAR(std::remainder(car->transform().eulerAngles().y - heading, 360.0f), -0.8f, 1e-3f);
    pilot.Step();
    EXPECT_NEAR(car->transform().position().x - at.x, 0.04f, 1e-4f) << "moved once, at the start only";
}

// A line north for 72 m, a right-hand bend and east to the ring at (60, 96); the car starts beside it.
struct OffLineStart {
    engine::Vec2 shift; // m from the start point, along x and z
    float turn;         // degrees from north, positive to the right
};

class ThumbLineTest : public LevelScene, public ::testing::WithParamInterface<OffLineStart> {};

TEST_P(ThumbLineTest, PicksTheLineUpFromBesideItAndTakesTheRing) {
    engine::PlayerPrefs::SetString("GameMode", "Button");
    Open({{"ringPosition", Points({{0, 0.3f, 0}, {60, 0.3f, 96}})}});
    auto* line = engine::CreateObject("Driving Line")->AddComponent<game::DrivingLine>();
    for (float z = 0; z <= 72; z += 12)
        line->points.push_back({0, 0.3f, z});
    line->points.insert(line->points.end(), {{3.2f, 0.3f, 84},
                                             {12, 0.3f, 92.8f},
                                             {24, 0.3f, 96},
                                             {36, 0.3f, 96},
                                             {48, 0.3f, 96},
                                             {60, 0.3f, 96},
                                             {72, 0.3f, 96},
                                             {84, 0.3f, 96}});
    Frames(2);
    game::AutopilotOptions options{game::Driver::Thumb};
    options.startShift = GetParam().shift;
    options.startTurn = GetParam().turn;
    game::LevelAutopilot pilot(options);
    float turned = 0, lastHeading = 0;
    bool first = true;
    for (int i = 0; i < 2000 && pilot.outcome() == game::AutopilotOutcome::Running; ++i) {
        pilot.Step();
        Frames(1);
        const float heading = car()->transform().eulerAngles().y;
        if (!first) turned += std::fabs(std::remainder(heading - lastHeading, 360.0f));
        lastHeading = heading;
        first = false;
    }
    EXPECT_EQ(pilot.outcome(), game::AutopilotOutcome::Won);
    EXPECT_LT(pilot.outcomeTime(), 16.0f) << "no lap round the ring, no second try from the checkpoint";
    // Onto the line and round the bend: a little more than the bend's 90 degrees and the start's
    // own turn, never a circle nor a weave.
    EXPECT_LT(turned, 250.0f) << "the car circled, or weaved from side to side";
}

INSTANTIATE_TEST_SUITE_P(Starts, ThumbLineTest,
                         ::testing::Values(OffLineStart{{0, 0}, 0}, OffLineStart{{7, 0}, 0},
                                           OffLineStart{{-6, 0}, 40}, OffLineStart{{5, 0}, -50},
                                           OffLineStart{{-8, 6}, -30}));

TEST_F(ThumbDriverTest, KeepsStraightOverAKickerItSeesAhead) {
    engine::PlayerPrefs::SetString("GameMode", "Button");
    Open({{"ringPosition", Points({{0, 0.3f, 0}, {0, 0.3f, 110}})}});
    // A 15-degree kicker across the way at z 40 to 48; the line runs a little to the right of the
    // car's start, so that the thumb has a small correction to make all the way.
    engine::Object* kicker = engine::CreateObject("Kicker");
    kicker->transform().SetPositionAndRotation({0, 0.75f, 44}, engine::Quat::Euler(-15, 0, 0));
    kicker->AddComponent<engine::BoxCollider>()->SetSize({9, 0.6f, 8.3f});
    auto* line = engine::CreateObject("Driving Line")->AddComponent<game::DrivingLine>();
    line->points = {{0, 0.3f, 0},     {0.4f, 0.3f, 20}, {0.8f, 0.3f, 40}, {1.2f, 0.3f, 60},
                    {1.6f, 0.3f, 80}, {0, 0.3f, 110},   {0, 0.3f, 130}};
    line->speeds = {0, 18, 18, 18, 0, 0, 0};
    Frames(2);
    game::AutopilotOptions options{game::Driver::Thumb};
    options.startShift = {-1.0f, 0};
    game::LevelAutopilot pilot(options);
    auto* buttons = engine::FindObjectOfType<game::MobileInput>();
    ASSERT_NE(buttons, nullptr);
    int pressedOnTheRamp = 0, framesOnTheRamp = 0;
    for (int i = 0; i < 400; ++i) {
        pilot.Step();
        Frames(1);
        const float z = car()->transform().position().z;
        if (z > 38 && z < 48) {
            ++framesOnTheRamp;
            if (buttons->steer != 0) ++pressedOnTheRamp;
        }
    }
    EXPECT_GT(framesOnTheRamp, 5) << "the car drove over the kicker";
    EXPECT_EQ(pressedOnTheRamp, 0) << "a steering press from just before the foot to the lip";
}

} // namespace
} // namespace leveltest
