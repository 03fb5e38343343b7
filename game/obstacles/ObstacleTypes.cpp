/*
 * Ties the obstacle and prop component classes to the text names that scene files use for them. It
 * is one flat list of calls and keeps no state of its own, so a new component needs both its
 * include above and a line in the list.
 */
#include "game/obstacles/ObstacleTypes.h"

#include "game/obstacles/Ballz.h"
#include "game/obstacles/BarrierOpeningScript.h"
#include "game/obstacles/BrickBreak.h"
#include "game/obstacles/CreateRandomObj.h"
#include "game/obstacles/DelayedMoveBox.h"
#include "game/obstacles/FanRotation.h"
#include "game/obstacles/HammerRotation.h"
#include "game/obstacles/RandomLevel.h"
#include "game/obstacles/SpeedTrap.h"
#include "game/obstacles/SphereBall.h"
#include "game/obstacles/SpingBox.h"
#include "game/obstacles/Spinner.h"
#include "game/obstacles/WallsCollide.h"
#include "game/obstacles/box_out.h"

namespace game {

void RegisterObstacleTypes() {
    engine::RegisterType<FanRotation>("FanRotation");
    engine::RegisterType<HammerRotation>("HammerRotation");
    engine::RegisterType<Spinner>("Spinner");
    engine::RegisterType<BarrierOpeningScript>("BarrierOpeningScript");
    engine::RegisterType<WallsCollide>("WallsCollide");
    engine::RegisterType<DelayedMoveBox>("DelayedMoveBox");
    engine::RegisterType<SphereBall>("SphereBall");
    engine::RegisterType<Ballz>("Ballz");
    engine::RegisterType<RandomLevel>("RandomLevel");
    engine::RegisterType<CreateRandomObj>("CreateRandomObj");
    engine::RegisterType<BrickBreak>("BrickBreak");
    // The string is what a scene has to match, so the spelling of box_out and SpingBox cannot be
    // tidied here without changing the scenes that use them.
    engine::RegisterType<box_out>("box_out");
    engine::RegisterType<SpingBox>("SpingBox");
    engine::RegisterType<SpeedTrap>("SpeedTrap");
}

} // namespace game
