/*
 * Registers the two garage components with the engine under their class names.
 */
#include "game/garage/GarageTypes.h"

#include "game/garage/CarSelection.h"
#include "game/garage/TurningStand.h"

namespace game {

void RegisterGarageTypes() {
    engine::RegisterType<CarSelection>("CarSelection");
    engine::RegisterType<TurningStand>("TurningStand");
}

} // namespace game
