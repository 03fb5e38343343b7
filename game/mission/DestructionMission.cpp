/*
 * Fills the destruction HUD and judges the level from collectedRings, destructionAmout and
 * leveltime, all kept in LevelManager.
 */
#include "game/mission/DestructionMission.h"

#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Text.h"
#include "game/mission/LevelManager.h"

namespace game {

bool DestructionMission::Applies(const LevelManager& level) const {
    return level.destructionMode_;
}

// Without the HUD group the level can still be judged, since Decide tests each text before writing
// to it.
void DestructionMission::OnSetUp(LevelManager& level) const {
    engine::Object* group = engine::Find("destruction objects");
    if (!group) return;
    level.destructionObj = group;
    ActivateChildren(*group, {0, 1, 2});
    level.destroyedObj = TextOfChild(*group, 1);
    level.TargetToDestroy = TextOfChild(*group, 2);
}

// Both counts include the start ring, so one is taken off for display: 4 passed of 6 shows as 03
// and 05. Short of the target, the level goes on while the clock is above zero.
void DestructionMission::Decide(LevelManager& level) const {
    const int passed = level.collectedRings, target = level.destructionAmout;
    if (level.destroyedObj) level.destroyedObj->text = engine::FormatInt(passed - 1, "00");
    if (level.TargetToDestroy) level.TargetToDestroy->text = engine::FormatInt(target - 1, "00");
    if (passed == target) {
        if (level.leveltime > 0) level.Win();
    } else if (level.leveltime <= 0) {
        level.LoseOutOfTime("Out of time: " + engine::FormatInt(passed - 1, "00") + " / " +
                            engine::FormatInt(target - 1, "00") + " targets hit.");
    }
}

} // namespace game
