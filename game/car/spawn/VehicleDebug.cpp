/*
 * Puts the car back on its wheels or at its reset point. The public methods only start routines,
 * and these wait for a physics step before they turn the car and take away its speed. StandUp is
 * the shared end of the repair and upright routines.
 */
#include "game/car/spawn/VehicleDebug.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/car/stunts/StuntDetect.h"
#include "game/common/StoredKeys.h"
#include "vehiclekit/Vehicle.h"
#include "vehiclekit/VehicleDamage.h"

namespace game {

using namespace engine;

void VehicleDebug::Update() {
    if (Input::GetKeyDown("r")) RepairCar();
    if (Input::GetKeyDown("t")) ResetPosition();
    if (transform().position().y < fallLimit) ResetPosition();
}

void VehicleDebug::RepairCar() {
    StartRoutine(Repair());
}
void VehicleDebug::FlipVehicle() {
    StartRoutine(Upright());
}
void VehicleDebug::ResetPosition() {
    StartRoutine(PositionReset());
}

void VehicleDebug::RepairDamage() {
    if (auto* damage = GetComponentInChildren<vehiclekit::VehicleDamage>(true)) damage->Repair();
}

void VehicleDebug::Stop() {
    if (auto* rb = GetComponent<Rigidbody>()) {
        rb->SetVelocity({});
        rb->SetAngularVelocity({});
    }
}

// Upright at the current heading, one metre higher, at rest.
void VehicleDebug::StandUp() {
    Transform& t = transform();
    // Only the heading survives: angles of (20, 90, 170) become (0, 90, 0).
    t.SetRotation(Quat::Euler(0, t.eulerAngles().y, 0));
    t.SetPosition(t.position() + Vec3::Up());
    Stop();
    EndTeleport();
}

void VehicleDebug::EndTeleport() {
    // Follows each SetPosition in these routines, so the stunt detector learns that the car was
    // moved rather than driven.
    if (auto* stunts = GetComponent<StuntDetect>()) stunts->Teleported();
}

Routine VehicleDebug::Repair() {
    RepairDamage();
    co_await NextPhysicsStep{};
    StandUp();
    // Counted after the car stands, so a routine that ends during the wait adds nothing.
    WritePref(keys::CarRepaired, ReadPref(keys::CarRepaired) + 1.0f);
}

Routine VehicleDebug::Upright() {
    co_await NextPhysicsStep{};
    StandUp();
}

Routine VehicleDebug::PositionReset() {
    RepairDamage();
    transform().SetPosition(spawnPos);
    EndTeleport();
    // For this step the car is at spawnPos with its old rotation and speed; both are replaced
    // after the wait.
    co_await NextPhysicsStep{};
    auto* car = GetComponent<vehiclekit::Vehicle>();
    // The car's own up direction is preferred, so the reset also fits a level where up is not the
    // y axis.
    Vec3 up = car ? car->worldUp() : Vec3::Up();
    transform().SetRotation(Quat::LookRotation(spawnRot, up));
    Stop();
}

void VehicleDebug::Register(TypeBuilder<VehicleDebug>& t) {
    t.field("spawnPos", &VehicleDebug::spawnPos)
        .field("spawnRot", &VehicleDebug::spawnRot)
        .field("fallLimit", &VehicleDebug::fallLimit);
    t.op("RepairCar", &VehicleDebug::RepairCar)
        .op("FlipVehicle", &VehicleDebug::FlipVehicle)
        .op("ResetPosition", &VehicleDebug::ResetPosition);
}

} // namespace game
