#pragma once
// The table of mission kinds, in the order their steps run (creation, set-up, frame), and the
// choice of a level's goal from its data.
#include "game/mission/MissionKind.h"

#include <vector>

namespace game {

const std::vector<const MissionKind*>& MissionKinds();
// The kind that decides the level: the highest goal rank among the kinds that apply.
const MissionKind& MissionGoal(const LevelManager& level);

} // namespace game
