/*
 * Makes the garage's component classes, the camera framing among them, known to the engine under
 * their own class names.
 */
#include "game/screens/garage/GarageTypes.h"

#include "game/screens/garage/CarSelection.h"
#include "game/screens/garage/ShowroomFraming.h"
#include "game/screens/garage/TurningStand.h"

namespace game {

void RegisterGarageTypes() {
    engine::RegisterType<CarSelection>("CarSelection");
    engine::RegisterType<TurningStand>("TurningStand");
    engine::RegisterType<ShowroomFraming>("ShowroomFraming");
}

} // namespace game
