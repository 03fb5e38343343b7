#pragma once
// Registers every component type of the vehicle package.
namespace vehiclekit {
void RegisterVehicleKitTypes();
}
