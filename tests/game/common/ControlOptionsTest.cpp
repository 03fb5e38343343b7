// The player's tuning of the driving controls: stored values held in their ranges, steps on a fixed
// grid, and the tilt's dead zone and gain.
#include "game/common/ControlOptions.h"

#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using engine::PlayerPrefs;
using namespace game;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(ControlOptionsTest, StoredValuesAreHeldInTheirRange) {
    struct Case {
        std::optional<float> stored;
        float read; // not a finite number: the default
    };
    // The range is 0.5 to 2.0: 0.1 is raised to 0.5 and 9.0 cut to 2.0. Infinities do not go to
    // the nearest end; like NaN they read as the default of 1.0.
    const Case cases[] = {{std::nullopt, 1.0f}, {1.5f, 1.5f}, {0.1f, 0.5f}, {9.0f, 2.0f},
                          {kNaN, 1.0f},         {kInf, 1.0f}, {-kInf, 1.0f}};
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetFloat("SteerSensitivity", *c.stored);
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        EXPECT_FLOAT_EQ(ReadControl(controls::kSteerSensitivity), c.read);
    }
    PlayerPrefs::DeleteAll();
    EXPECT_FLOAT_EQ(ReadControl(controls::kTiltDeadZone), 0.0f) << "no dead zone unless chosen";
    EXPECT_FLOAT_EQ(ReadControl(controls::kTiltGain), 1.0f);
}

TEST(ControlOptionsTest, StepsStayOnTheGridAndStopAtTheEnds) {
    PlayerPrefs::DeleteAll();
    EXPECT_FLOAT_EQ(StepControl(controls::kTiltDeadZone, 1), 0.05f);
    // One step is already taken and the top is six steps of 0.05 from zero, so ten more presses
    // run well past the end.
    for (int i = 0; i < 10; ++i)
        StepControl(controls::kTiltDeadZone, 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("TiltDeadZone"), 0.30f) << "stops at the top";
    for (int i = 0; i < 10; ++i)
        StepControl(controls::kTiltDeadZone, -1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("TiltDeadZone"), 0.0f) << "stops at the bottom";
    PlayerPrefs::SetFloat("SteerSensitivity", 1.13f); // off the grid (a hand edit)
    // The grid is 0.25 wide. 1.13 is nearer to 1.25 than to 1.0, and one step up from 1.25 is 1.5.
    EXPECT_FLOAT_EQ(StepControl(controls::kSteerSensitivity, 1), 1.5f)
        << "from the nearest step, on the grid";
    // Only the sign of the step counts: 99 moves by one step, from 1.5 to 1.75.
    EXPECT_FLOAT_EQ(StepControl(controls::kSteerSensitivity, 99), 1.75f) << "one step a press";
    PlayerPrefs::DeleteAll();
}

TEST(ControlOptionsTest, TiltSteeringHasADeadZoneWithoutAJumpAndAGain) {
    struct Case {
        float reading, gain, zone, steering;
    };
    // What lies beyond the zone is stretched over the remaining travel, multiplied by the gain and
    // held within -1 to 1. For 0.55 with zone 0.1 that is 0.45 / 0.9 = 0.5, and gain 2 makes it
    // 1.0. For 0.3 with gain 0.5 it is 0.2 / 0.9 * 0.5 = 0.111. A reading that is not finite
    // steers straight ahead.
    const Case cases[] = {
        {0.04f, 1, 0.05f, 0},
        {-0.05f, 1, 0.05f, 0},
        {0.1f, 1, 0, 0.1f},
        {0.55f, 1, 0.1f, 0.5f},
        {-0.55f, 1, 0.1f, -0.5f},
        {0.55f, 2, 0.1f, 1.0f},
        {0.3f, 0.5f, 0.1f, 0.1111111f},
        {5, 1, 0, 1},
        {kNaN, 1, 0.05f, 0},
        {-kInf, 1, 0.05f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reading << " gain " << c.gain << " zone " << c.zone);
        EXPECT_NEAR(TiltSteering(c.reading, c.gain, c.zone), c.steering, 1e-5f);
    }
    // Just past the edge the result is 0.0001 / 0.9, about 0.0001. Cutting off the zone without
    // rescaling from its edge would jump to 0.1 here.
    EXPECT_NEAR(TiltSteering(0.1001f, 1, 0.1f), 0, 1e-3f) << "rises from 0 at the zone's edge";
}

TEST(ControlOptionsTest, TheKeysAreInTheStoresTable) {
    for (const char* key : {"SteerSensitivity", "TiltGain", "TiltDeadZone", "TouchLayout", "RateLaterStart"})
        EXPECT_TRUE(FindProgressKey(key).has_value()) << key;
    // The layout is stored as text, so its default is a word and not a number.
    EXPECT_EQ(FindProgressKey("TouchLayout")->defaultValue, "Right");
}

} // namespace
