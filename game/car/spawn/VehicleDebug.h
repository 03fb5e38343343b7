#pragma once
// On every car template: the repair, upright and position-reset routines, and the per-frame checks
// that start them from the keyboard ("r": reset rotation, repairs and rights the car; "t": reset
// position) and when the car falls below `fallLimit`. CarSettings turns the per-frame checks off;
// routines started by the controls still run to the end on the disabled component.
// Template fields: spawnPos, spawnRot ([x, y, z]: reset point and facing direction), fallLimit (m).
// Every repair adds exactly 1 to the stored float "CarRepaired".
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class VehicleDebug : public engine::Component {
public:
    engine::Vec3 spawnPos{};
    engine::Vec3 spawnRot{0, 0, 1};
    float fallLimit = -10.0f;

    void Update() override;
    // Start the repair routine / the upright routine / the position reset routine.
    void RepairCar();
    void FlipVehicle();
    void ResetPosition();

    static void Register(engine::TypeBuilder<VehicleDebug>& t);

private:
    engine::Routine Repair();
    engine::Routine Upright();
    engine::Routine PositionReset();
    void StandUp();
    void RepairDamage();
    void Stop();
    void EndTeleport();
};

} // namespace game
