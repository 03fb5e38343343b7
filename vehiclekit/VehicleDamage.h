#pragma once
// Damage from impacts: every hit harder than `impactThreshold` adds to `damage`, up to `maxDamage`.
// A damaged engine gives less power. Repair clears it.
#include "engine/core/Component.h"

namespace engine {
template <class T> class TypeBuilder;
}

namespace vehiclekit {

class VehicleDamage : public engine::Component {
public:
    float damage = 0;
    float maxDamage = 100;
    float impactThreshold = 4; // m/s of closing speed that leaves no mark
    float damagePerSpeed = 4;  // damage per m/s above the threshold
    float powerLoss = 0.5f;    // share of engine power lost at full damage
    int repairs = 0;

    void Impact(float closingSpeed);
    void Repair();
    float damageFraction() const { return maxDamage > 0 ? damage / maxDamage : 0; }
    static void Register(engine::TypeBuilder<VehicleDamage>& t);
};

} // namespace vehiclekit
