/*
 * Holds one shared instance of each mission kind and picks the goal that judges a level. The
 * table's order is the order in which LevelManager runs the kinds' steps.
 */
#include "game/mission/MissionKinds.h"

#include "game/mission/Countdown.h"
#include "game/mission/DestructionMission.h"
#include "game/mission/MirroredRings.h"
#include "game/mission/OrderedRings.h"
#include "game/mission/SpeedTrapMission.h"

namespace game {

// Built on the first call and kept until the program ends, so the pointers stay valid for callers.
const std::vector<const MissionKind*>& MissionKinds() {
    static const MirroredRings mirrored;
    static const Countdown countdown;
    static const DestructionMission destruction;
    static const SpeedTrapMission speedTrap;
    static const OrderedRings orderedRings;
    static const std::vector<const MissionKind*> kinds{&mirrored, &countdown, &destruction, &speedTrap,
                                                       &orderedRings};
    return kinds;
}

const MissionKind& MissionGoal(const LevelManager& level) {
    const MissionKind* goal = nullptr;
    // Only a strictly higher rank replaces the current choice, so on a tie the kind listed first
    // wins; destruction, at rank 2, beats a goal of rank 1.
    for (const MissionKind* k : MissionKinds())
        if (k->goalRank() > 0 && k->Applies(level) && (!goal || k->goalRank() > goal->goalRank())) goal = k;
    return *goal; // the ordered rings apply to every level
}

} // namespace game
