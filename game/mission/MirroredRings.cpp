/*
 * Reverses the points in place before the chain is built: A, B, C become C, B, A, and the spawn
 * data follows from the new order.
 */
#include "game/mission/MirroredRings.h"

#include "game/mission/LevelManager.h"

#include <algorithm>

namespace game {

bool MirroredRings::Applies(const LevelManager& level) const {
    return level.mirrorpoints;
}

void MirroredRings::OnCreate(LevelManager& level) const {
    std::reverse(level.ringPosition.begin(), level.ringPosition.end());
}

} // namespace game
