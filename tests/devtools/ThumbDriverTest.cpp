// The thumb driver plays a small level through the on-screen buttons only: every press is a full
// press or none, it changes its mind at most ten times a second, the car follows the buttons (not
// the follow-AI), and it wins through a right-angle turn and a hairpin. For the perturbed runs of
// `levels check`: late decisions come 0 to 2 frames late, the same for the same seed, and the start
// is moved and turned by what the options say.
#include "tests/support/LevelTestScene.h"

#include "devtools/LevelAutopilot.h"
#include "game/car/controls/MobileInput.h"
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

} // namespace
} // namespace leveltest
