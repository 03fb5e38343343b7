/*
 * Step picks the direction and slides the stored ratio; ratio() then gives it with the final drive
 * applied, negative in reverse.
 */
#include "vehiclekit/CVTransmission.h"

#include "engine/data/TypeBuilder.h"

namespace vehiclekit {

using namespace engine;

float CVTransmission::ratio() const {
    return (reverse ? -reverseRatio : currentRatio) * finalDrive;
}

void CVTransmission::Step(const VehicleEngine*, float wheelRpm, float, bool wantReverse, float dt) {
    // The direction changes only below 30 wheel rpm, so a request made at speed waits until the
    // car has nearly stopped.
    if (wantReverse != reverse && std::fabs(wheelRpm) < 30) reverse = wantReverse;
    if (reverse) return;
    if (!automatic) {
        currentRatio = manualRatio;
        return;
    }
    // With targetRpm 5000 and finalDrive 4, wheels at 1000 rpm need a ratio of 1.25. At 1 rpm or
    // less maxRatio stands in, which avoids dividing by zero.
    float needed = wheelRpm > 1 ? targetRpm / (wheelRpm * finalDrive) : maxRatio;
    currentRatio =
        mathf::MoveTowards(currentRatio, mathf::Clamp(needed, minRatio, maxRatio), changeRate * dt);
}

void CVTransmission::Register(TypeBuilder<CVTransmission>& t) {
    // These two members belong to the base class, so their pointers are cast to the type this
    // builder takes.
    t.field("automatic", static_cast<bool CVTransmission::*>(&Transmission::automatic))
        .field("finalDrive", static_cast<float CVTransmission::*>(&Transmission::finalDrive))
        .field("minRatio", &CVTransmission::minRatio)
        .field("maxRatio", &CVTransmission::maxRatio)
        .field("reverseRatio", &CVTransmission::reverseRatio)
        .field("manualRatio", &CVTransmission::manualRatio)
        .field("targetRpm", &CVTransmission::targetRpm)
        .field("changeRate", &CVTransmission::changeRate)
        .field("currentRatio", &CVTransmission::currentRatio);
}

} // namespace vehiclekit
