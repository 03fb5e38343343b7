// Which mission kinds a level's fields give it, and which of them decides the level.
#include "tests/support/LevelTestScene.h"

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/mission/LevelManager.h"
#include "game/mission/MissionKinds.h"

#include <string>
#include <vector>

using namespace engine;
using namespace leveltest;

namespace {

struct KindCase {
    // In the order of the level fields mirrorpoints, timeMode, destructionMode_ and
    // speedTrapMode_.
    bool mirror, clock, destruction, speedTrap;
    std::vector<std::string> kinds; // in the order their steps run
    std::string goal;
};

TEST(MissionKinds, TheFieldsChooseTheKindsAndTheHighestGoalDecides) {
    // "ordered rings" applies in every row and is the goal when neither destruction nor speed trap
    // is set. The mirrored and countdown kinds are listed where they apply but never become the
    // goal.
    const KindCase cases[] = {
        {false, false, false, false, {"ordered rings"}, "ordered rings"},
        {false, true, false, false, {"countdown", "ordered rings"}, "ordered rings"},
        {true, true, false, false, {"mirrored", "countdown", "ordered rings"}, "ordered rings"},
        {false, true, true, false, {"countdown", "destruction", "ordered rings"}, "destruction"},
        {false, false, false, true, {"speed trap", "ordered rings"}, "speed trap"},
        {true,
         true,
         true,
         true,
         {"mirrored", "countdown", "destruction", "speed trap", "ordered rings"},
         "speed trap"},
    };
    for (const KindCase& c : cases) {
        // A bare manager without a scene: the kinds and the goal have to follow from the four
        // flags alone.
        game::LevelManager level;
        level.mirrorpoints = c.mirror;
        level.timeMode = c.clock;
        level.destructionMode_ = c.destruction;
        level.speedTrapMode_ = c.speedTrap;
        std::vector<std::string> kinds;
        // The names are gathered in the order MissionKinds() gives them, so the comparison below
        // fails on a changed order as well as on a missing kind.
        for (const game::MissionKind* k : game::MissionKinds())
            if (k->Applies(level)) kinds.emplace_back(k->name());
        EXPECT_EQ(kinds, c.kinds) << c.goal;
        EXPECT_EQ(game::MissionGoal(level).name(), c.goal);
    }
}

// The scene tests need a suite of their own, as GoogleTest does not let TEST and TEST_F share a
// suite name.
class MissionKindScene : public LevelScene {};

// Both flags: each sets up its HUD group, the speed trap judges, and the rings stay unmarked
// targets as in a destruction mission.
TEST_F(MissionKindScene, ASpeedTrapOutranksADestructionFlagButKeepsItsDisplay) {
    Open({{"ringPosition", Points({{0, 0.3f, 0}, {0, 0.3f, 40}, {0, 0.3f, 80}, {0, 0.3f, 120}})},
          {"speedTrapMode_", true},
          {"speedtrap_Target", 10},
          {"destructionMode_", true},
          {"destructionAmout", 3},
          {"leveltime", 60}});
    Frames(6);
    ASSERT_TRUE(level().destroyedObj && level().speedtap_target);
    // Four rings make two traps, as the first and the last are not measured: 10 / 2 = 5.
    EXPECT_EQ(level().speedtap_target->text, "/ 5") << "10 over two traps";
    // Kept before the two passes; in a plain destruction mission each of them would raise this
    // number.
    const std::string destroyed = level().destroyedObj->text;
    DriveInto(1);
    DriveInto(2);
    EXPECT_EQ(level().collectedRings, 3);
    EXPECT_FALSE(level().won()) << "three passes would win the destruction mission";
    EXPECT_EQ(level().destroyedObj->text, destroyed) << "the destruction counts are not the goal's";
    // Ring 3 is the next in turn here. It can be picked up like any standing ring, yet it must not
    // carry the colour that marks the next one.
    EXPECT_EQ(ring(3)->tag, "PickUp");
    const Color next = ring(3)->GetChild(0)->GetComponent<MeshRenderer>()->material().color;
    EXPECT_NE(next.g, game::LevelManager::kNextRingColor.g) << "the next ring is not marked";
}

} // namespace
