/*
 * Binds each track component class to the string by which scene files ask for it. The string and
 * the class name are independent: a class can be renamed freely, while changing a string breaks
 * the scenes and prefabs that use it. A new track component needs its own line here, with a string
 * not used by another.
 */
#include "game/track/TrackTypes.h"

#include "game/track/Ballz.h"
#include "game/track/BarrierOpeningScript.h"
#include "game/track/BrickBreak.h"
#include "game/track/CreateRandomObj.h"
#include "game/track/DelayedMoveBox.h"
#include "game/track/DrivingLine.h"
#include "game/track/FanRotation.h"
#include "game/track/HammerRotation.h"
#include "game/track/PushBox.h"
#include "game/track/RandomLevel.h"
#include "game/track/Road.h"
#include "game/track/SlidingWall.h"
#include "game/track/SpeedTrap.h"
#include "game/track/SphereBall.h"
#include "game/track/Spinner.h"
#include "game/track/SpringBox.h"

namespace game {

// Scene files name the push box "SpingBox", the spring box "box_out" and the sliding wall
// "WallsCollide"; those names stay as the scenes and prefabs write them.
void RegisterTrackTypes() {
    engine::RegisterType<FanRotation>("FanRotation");
    engine::RegisterType<HammerRotation>("HammerRotation");
    engine::RegisterType<Spinner>("Spinner");
    engine::RegisterType<BarrierOpeningScript>("BarrierOpeningScript");
    engine::RegisterType<SlidingWall>("WallsCollide");
    engine::RegisterType<DelayedMoveBox>("DelayedMoveBox");
    engine::RegisterType<SphereBall>("SphereBall");
    engine::RegisterType<Ballz>("Ballz");
    engine::RegisterType<RandomLevel>("RandomLevel");
    engine::RegisterType<CreateRandomObj>("CreateRandomObj");
    engine::RegisterType<BrickBreak>("BrickBreak");
    // Take care with this pair: "SpingBox" looks like the spring box but creates a PushBox. The
    // strings are plain data, so the compiler does not notice if they are swapped.
    engine::RegisterType<SpringBox>("box_out");
    engine::RegisterType<PushBox>("SpingBox");
    // This type has no fields to load; it is registered so that scene objects can carry it as a
    // marker.
    engine::RegisterType<SpeedTrap>("SpeedTrap");
    engine::RegisterType<Road>("Road");
    engine::RegisterType<DrivingLine>("DrivingLine");
}

} // namespace game
