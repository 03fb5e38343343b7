#pragma once
// Registers every component type of the player's car and its camera (and the package's orbit
// camera and drag handler).
namespace game {
void RegisterVehicleTypes();
}
