// The thumb driver plays a small level through the on-screen buttons only: every press is a full
// press or none, it changes its mind at most ten times a second, the car follows the buttons (not
// the follow-AI), and it wins through a right-angle turn and a hairpin.
#include "tests/support/LevelTestScene.h"

#include "devtools/LevelAutopilot.h"
#include "game/car/controls/MobileInput.h"
#include "vehiclekit/FollowAI.h"
#include "vehiclekit/Vehicle.h"

#include <set>
#include <tuple>

namespace leveltest {
namespace {

using engine::Vec3;

class ThumbDriverTest : public LevelScene {};

TEST_F(ThumbDriverTest, WinsWithFullPressesOnlyAndAtMostTenDecisionsASecond) {
    engine::PlayerPrefs::SetString("GameMode", "Button");
    Open({{"ringPosition", Points({{0, 0.3f, 0},
                                   {0, 0.3f, 60},
                                   {40, 0.3f, 90},
                                   {80, 0.3f, 90},
                                   {80, 0.3f, 40},
                                   {55, 0.3f, 40}})}});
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

} // namespace
} // namespace leveltest
