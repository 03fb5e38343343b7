/*
 * Ties the vehicle components to the names they are registered under. The names are plain strings,
 * so renaming a class leaves its registered name as it was.
 */
#include "vehiclekit/VehicleKitTypes.h"

#include "engine/data/TypeBuilder.h"
#include "engine/physics/PhysicsTypes.h"
#include "vehiclekit/AirFlipControl.h"
#include "vehiclekit/CVTransmission.h"
#include "vehiclekit/DrivingAssist.h"
#include "vehiclekit/FollowAI.h"
#include "vehiclekit/Gearbox.h"
#include "vehiclekit/KeyboardInput.h"
#include "vehiclekit/SteeringPresetSetter.h"
#include "vehiclekit/Vehicle.h"
#include "vehiclekit/VehicleDamage.h"
#include "vehiclekit/VehicleEngine.h"
#include "vehiclekit/Wheel.h"

namespace vehiclekit {

void RegisterVehicleKitTypes() {
    using engine::RegisterType;
    // Included here so that one call covers the physics types as well, ahead of the vehicle's own.
    engine::RegisterPhysicsTypes();
    RegisterType<Vehicle>("Vehicle");
    RegisterType<Wheel>("Wheel");
    RegisterType<VehicleEngine>("VehicleEngine");
    // Only the concrete transmissions are registered; the Transmission type that Vehicle refers to
    // is not.
    RegisterType<Gearbox>("Gearbox");
    RegisterType<CVTransmission>("CVTransmission");
    RegisterType<VehicleDamage>("VehicleDamage");
    RegisterType<DrivingAssist>("DrivingAssist");
    RegisterType<AirFlipControl>("AirFlipControl");
    RegisterType<SteeringPresetSetter>("SteeringPresetSetter");
    RegisterType<FollowAI>("FollowAI");
    RegisterType<KeyboardInput>("KeyboardInput");
}

} // namespace vehiclekit
