/*
 * Adds up impact damage until Repair zeroes it and counts the repair, even when there was none to
 * clear.
 */
#include "vehiclekit/VehicleDamage.h"

#include "engine/core/Math.h"
#include "engine/data/TypeBuilder.h"

namespace vehiclekit {

void VehicleDamage::Impact(float closingSpeed) {
    if (closingSpeed <= impactThreshold) return;
    // Only the excess over the threshold counts: with the defaults a 9 m/s hit adds (9 - 4) * 4 =
    // 20.
    damage = std::min(maxDamage, damage + (closingSpeed - impactThreshold) * damagePerSpeed);
}

void VehicleDamage::Repair() {
    damage = 0;
    ++repairs;
}

void VehicleDamage::Register(engine::TypeBuilder<VehicleDamage>& t) {
    t.field("damage", &VehicleDamage::damage)
        .field("maxDamage", &VehicleDamage::maxDamage)
        .field("impactThreshold", &VehicleDamage::impactThreshold)
        .field("damagePerSpeed", &VehicleDamage::damagePerSpeed)
        .field("powerLoss", &VehicleDamage::powerLoss);
    t.op("Repair", &VehicleDamage::Repair);
}

} // namespace vehiclekit
