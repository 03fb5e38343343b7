// The mission manager through a real scene: ring chain, spawn, ring runs, the countdown, speed
// traps, destruction, the unlock and the delayed reward.
#include "tests/support/LevelTestScene.h"

#include "engine/ui/Text.h"
#include "game/car/spawn/VehicleMenu.h"
#include "game/mission/SpeedTrapMission.h"

#include <cmath>

using namespace engine;
using namespace leveltest;

namespace {

// Dropping the height first gives a level direction even between points of different heights. The
// two points must differ in x or z, or there is nothing to normalise.
Vec3 FlatDir(Vec3 v) {
    v.y = 0;
    return v.Normalized();
}

void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    // Each axis is compared by itself, so a failure names the coordinate that is off.
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The start ring and three more, 40 m apart along z. Tests that need further fields add them to a
// copy.
const json kFourPoints = {
    {"ringPosition", Points({{0, 0.3f, 0}, {0, 0.3f, 40}, {0, 0.3f, 80}, {0, 0.3f, 120}})}};

class MissionTest : public LevelScene {};

TEST_F(MissionTest, MirroredChainSpawnsAtTheLastPointFacingTheOneBefore) {
    const Vec3 a{0, 0.3f, 0}, b{0, 0.3f, 40}, c{30, 0.3f, 80};
    Open({{"ringPosition", Points({a, b, c})}, {"mirrorpoints", true}});
    auto* menu = FindWithTag("Canves")->GetComponent<game::VehicleMenu>();
    ExpectNear(menu->spawnPoint, c);
    // spawnRot holds a direction rather than angles, and it is not normalised: b - c is (-30, 0,
    // -40), 50 long.
    ExpectNear(menu->spawnRot, b - c);
    ExpectNear(ring(0)->transform().position(), c);
    ExpectNear(ring(1)->transform().position(), b);
    ExpectNear(ring(2)->transform().position(), a);
    // The forward vectors have unit length, hence FlatDir: (-30, 0, -40) becomes (-0.6, 0, -0.8).
    ExpectNear(ring(0)->transform().forward(), FlatDir(b - c)); // ring C faces B
    ExpectNear(ring(1)->transform().forward(), FlatDir(a - b)); // ring B faces A
    ExpectNear(ring(2)->transform().forward(), FlatDir(b - a)); // ring A faces back toward B
    // The children are named by their place in the mirrored chain, so "0" is the ring at C, the
    // last point given.
    EXPECT_EQ(ring(0)->GetChild(0)->name, "0");
    EXPECT_EQ(ring(2)->GetChild(0)->name, "2");
    // The car gets a few frames to be placed and to touch ring 0 before it is looked at.
    Frames(3);
    ASSERT_NE(car(), nullptr);
    EXPECT_LT(Distance(car()->transform().position(), c), 0.5f) << "the car starts at C";
    EXPECT_GT(Dot(car()->transform().forward(), FlatDir(b - c)), 0.99f) << "looking toward B";
    EXPECT_EQ(level().collectedRings, 1) << "inside ring 0 from the start";
}

TEST_F(MissionTest, RingRunIsWonOnTheLastRingAndNotOutOfOrder) {
    Open(kFourPoints);
    Frames(3);
    ASSERT_EQ(level().collectedRings, 1);
    EXPECT_FALSE(ring(0)->activeSelf());
    EXPECT_EQ(ring(1)->tag, "PickUp");

    // The rings are entered in the order 2, 1, 3, 2, 3, and the count goes 1, 2, 2, 3, 4. A ring
    // touched too early stays standing and can be passed later, when its turn comes.
    DriveInto(2);
    EXPECT_EQ(level().collectedRings, 1) << "ring 2 is out of turn";
    EXPECT_TRUE(ring(2)->activeSelf()) << "and is not used up";
    DriveInto(1);
    EXPECT_EQ(level().collectedRings, 2);
    DriveInto(3);
    EXPECT_EQ(level().collectedRings, 2);
    DriveInto(2);
    EXPECT_FALSE(level().won());
    DriveInto(3);
    EXPECT_EQ(level().collectedRings, 4);
    EXPECT_TRUE(level().won());
    EXPECT_FALSE(FindWithTag("Arrow")) << "the arrow is hidden at once";

    // 4.8 s and then 0.4 s more put one check on either side of the 5 s delay.
    Seconds(4.8f);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0) << "the reward waits 5 s";
    EXPECT_FALSE(hud().completePopup->activeSelf());
    Seconds(0.4f);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 2000);
    EXPECT_TRUE(hud().completePopup->activeSelf());
    EXPECT_FALSE(hud().HUD_->activeSelf());
    EXPECT_TRUE(log.Contains("scne name: Level 1"));
    EXPECT_EQ(PlayerPrefs::GetFloat("Levels"), 1.0f);
    // Winning level 1 stores the number of the next level.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelComplete"), 2);
}

TEST_F(MissionTest, TimedRunShowsTheClockTurnsRedAndIsLostOnce) {
    json fields = kFourPoints;
    fields["timeMode"] = true;
    fields["leveltime"] = 60;
    Open(fields);
    Frames(1);
    Text& timer = *level().Timertext;
    EXPECT_EQ(timer.text, "60");
    EXPECT_TRUE(timer.object().activeSelf());
    // With the one frame before it this makes 49.92 s, so 10.08 s are left and the text is not red
    // yet. The next 0.2 s bring it to 9.88 s, below the limit of 10.
    Seconds(49.9f);
    EXPECT_NE(timer.color, Color::Red());
    Seconds(0.2f);
    EXPECT_EQ(timer.color, Color::Red()) << "red from 10 s left";
    // Brings the total to about 60.2 s, just beyond the 60 s allowed.
    Seconds(10.1f);
    EXPECT_TRUE(level().gameover);
    EXPECT_TRUE(hud().losePopup->activeSelf());
    EXPECT_FALSE(timer.object().activeSelf()) << "the timer is hidden";
    EXPECT_EQ(log.Count("Level failed"), 1);
    DriveInto(1);
    DriveInto(2);
    Seconds(1);
    EXPECT_EQ(log.Count("Level failed"), 1) << "later rings do not lose it again";
    EXPECT_FALSE(level().won());
}

TEST_F(MissionTest, LastRingWithTimeLeftWinsAndNoLossFollows) {
    json fields = kFourPoints;
    fields["timeMode"] = true;
    fields["leveltime"] = 60;
    Open(fields);
    Frames(3);
    DriveInto(1);
    DriveInto(2);
    // Keeps the car off ring 3, the last one, while the clock runs down.
    ParkAway();
    // Stops with no more than 0.44 s left, so that the win falls just before the loss would.
    while (level().leveltime > 0.44f)
        Frames(1);
    DriveInto(3, 1);
    // The pass may take a few frames to register. The second condition ends the loop when the
    // clock runs out, so a win that never comes fails the assertion below instead of hanging the
    // test.
    while (!level().won() && level().leveltime > 0)
        Frames(1);
    ASSERT_TRUE(level().won());
    float frozen = level().leveltime;
    EXPECT_GT(frozen, 0.0f);
    EXPECT_LT(frozen, 0.45f);
    // Longer than both the rest of the clock and the 5 s reward delay, so a late loss would show,
    // and the popup has had time to open.
    Seconds(6);
    EXPECT_EQ(level().leveltime, frozen) << "the clock stops";
    EXPECT_FALSE(level().gameover);
    EXPECT_EQ(log.Count("Level failed"), 0);
    EXPECT_TRUE(hud().completePopup->activeSelf());
}

// The rule adds the speeds up; the panel shows each trap against the target's share per trap
// (150 over three traps: 50), green when it made it.
TEST_F(MissionTest, SpeedTrapAddsTheSpeedAtEachMiddleRing) {
    Open({{"ringPosition",
           Points({{0, 0.3f, 0}, {0, 0.3f, 40}, {0, 0.3f, 80}, {0, 0.3f, 120}, {0, 0.3f, 160}})},
          {"speedTrapMode_", true},
          {"speedtrap_Target", 150},
          {"timeMode", true},
          {"leveltime", 60}});
    Frames(6); // the manager finds the car 0.05 s after it starts
    // Five rings have three in the middle, so each trap's share is 150 / 3 = 50.
    EXPECT_EQ(level().speedtap_target->text, "/ 50");
    // The speeds below are in m/s and the panel shows miles per hour: 20 x 2.237 = 44.7 is shown
    // as 45, 25 gives 55.9 and 30 gives 67.1. Only the first is under the share of 50.
    const char* shown[] = {"45", "56", "67"};
    const float speeds[] = {20, 25, 30};
    const bool madeIt[] = {false, true, true};
    for (int i = 0; i < 3; ++i) {
        // The car is placed and given its speed by hand, so that the speed in the ring is known
        // exactly.
        car()->transform().SetPosition(level().ringPosition[size_t(i + 1)]);
        car()->GetComponent<Rigidbody>()->SetVelocity({0, 0, speeds[i]});
        Frames(1);
        EXPECT_EQ(level().collectedRings, i + 2);
        EXPECT_EQ(level().speedtrap_score->text, shown[i]);
        EXPECT_EQ(level().speedtrap_score->color,
                  madeIt[i] ? game::SpeedTrapMission::kFastColor : game::SpeedTrapMission::kSlowColor);
    }
    // 20 + 25 + 30 = 75 m/s is 167.77 mph. The tolerance covers the little speed lost during the
    // frame of each pass.
    EXPECT_NEAR(level().SpeedTrap_Score, 167.7705f, 0.3f);
    // The sum is already above 150, although the first trap missed its share, but the level is not
    // decided before the last ring.
    EXPECT_FALSE(level().won());
    DriveInto(4);
    EXPECT_TRUE(level().won());
}

TEST_F(MissionTest, DestructionCountsRingsInAnyOrderUpToTheTarget) {
    json points = json::array();
    for (int i = 0; i < 8; ++i)
        points.push_back({(i % 2) * 60.0f, 0.3f, i * 30.0f});
    Open({{"ringPosition", points},
          {"destructionMode_", true},
          {"destructionAmout", 6},
          {"timeMode", true},
          {"leveltime", 120}});
    Frames(3);
    // The start ring is left out of the display: a target of 6 passes reads 05, and the count
    // begins at 00 although one ring is already collected.
    EXPECT_EQ(level().TargetToDestroy->text, "05");
    EXPECT_EQ(level().destroyedObj->text, "00");
    for (int i : {5, 2, 7})
        DriveInto(i);
    EXPECT_EQ(level().collectedRings, 4);
    for (int i : {5, 2, 7})
        EXPECT_FALSE(ring(i)->activeSelf());
    EXPECT_EQ(level().destroyedObj->text, "03");
    DriveInto(1);
    EXPECT_FALSE(level().won());
    DriveInto(3);
    EXPECT_EQ(level().destroyedObj->text, "05");
    // Five rings shown and the hidden start ring make the six passes asked for.
    EXPECT_TRUE(level().won());
}

struct UnlockCase {
    int level;
    // The value of LevelComplete before the win; expected is its value after it.
    int stored;
    int expected;
};

class UnlockTest : public LevelScene, public ::testing::WithParamInterface<UnlockCase> {};

// The stored value becomes the larger of itself and the level's number plus one: level 7 with 7
// stored gives 8, while level 3 with 7 stored leaves 7.
TEST_P(UnlockTest, WinningRaisesTheUnlockOnlyUpward) {
    const UnlockCase c = GetParam();
    PlayerPrefs::SetInt("LevelComplete", c.stored);
    PlayerPrefs::SetInt("Coins", 20);
    Open({{"ringPosition", Points({{0, 0.3f, 0}, {0, 0.3f, 40}})}}, c.level + 3,
         "Level " + std::to_string(c.level));
    Frames(3);
    DriveInto(1);
    ASSERT_TRUE(level().won());
    // Checked before any waiting: the unlock is stored with the win and does not depend on the
    // delayed reward.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelComplete"), c.expected);
    // A pause holds the reward back.
    Time::SetTimeScale(0);
    // Twice the reward's delay, but with the time scale at 0 none of it counts towards the 5 s.
    Seconds(10);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 20);
    EXPECT_FALSE(hud().completePopup->activeSelf());
    Time::SetTimeScale(1);
    Seconds(5.2f);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 2020);
    EXPECT_TRUE(hud().completePopup->activeSelf());
    // Of the levels in the table, only level 1 sets this value.
    EXPECT_EQ(PlayerPrefs::GetFloat("Levels"), c.level == 1 ? 1.0f : 0.0f);
}

// The cases cover a level far below the stored unlock, two that equal it, and level 12, whose next
// level is still below the 20 stored.
INSTANTIATE_TEST_SUITE_P(Levels, UnlockTest,
                         ::testing::Values(UnlockCase{12, 20, 20}, UnlockCase{3, 7, 7}, UnlockCase{7, 7, 8},
                                           UnlockCase{1, 1, 2}));

} // namespace
