/*
 * Hands three component classes to engine::RegisterType, each under a string that matches its
 * class name exactly.
 */
#include "game/replay/ReplayViewTypes.h"

#include "engine/data/TypeBuilder.h"
#include "game/replay/GhostCar.h"
#include "game/replay/GhostSetting.h"
#include "game/replay/ReplayScreen.h"

namespace game {

void RegisterReplayViewTypes() {
    engine::RegisterType<GhostCar>("GhostCar");
    engine::RegisterType<ReplayScreen>("ReplayScreen");
    engine::RegisterType<GhostSetting>("GhostSetting");
}

} // namespace game
