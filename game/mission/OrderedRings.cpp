/*
 * Judges the ring count before the clock, so passing the last ring with the countdown already at
 * zero still wins; without `timeMode` the clock is not looked at.
 */
#include "game/mission/OrderedRings.h"

#include "game/mission/LevelManager.h"

namespace game {

bool OrderedRings::Applies(const LevelManager&) const {
    return true;
}

void OrderedRings::Decide(LevelManager& level) const {
    if (level.collectedRings == int(level.ringPosition.size()))
        level.Win();
    else if (level.timeMode && level.leveltime <= 0)
        level.LoseOutOfTime(kRingsMissed);
}

} // namespace game
