/*
 * Turns a car's inputs into an angular acceleration, worked out axis by axis in the car's own
 * frame and rotated back to world space for the body. Nothing here checks that the car is
 * airborne, so the caller decides when Apply runs.
 */
#include "vehiclekit/AirFlipControl.h"

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "vehiclekit/Vehicle.h"

namespace vehiclekit {

using namespace engine;

void AirFlipControl::Apply(Vehicle& car, Rigidbody& body, float) const {
    Quat q = car.transform().rotation();
    Vec3 spin = q.Inverse() * body.angularVelocity();
    Vec3 input{car.throttle() - std::max(0.0f, car.brake()), car.steering(), car.roll()};
    // Where world up lies seen from the car; the cross product is the axis that levels it.
    Vec3 level = Cross(Vec3::Up(), q.Inverse() * car.worldUp());
    Vec3 turn{};
    for (int a = 0; a < 3; ++a) {
        float push = flipPower[a] * input[a];
        if (push != 0) {
            // The limit counts spin in the push's direction only: at a spin of 8 with maxFlipRate
            // 6, a positive push adds nothing while a negative one acts in full.
            if (spin[a] * mathf::Sign(push) < maxFlipRate) turn[a] += push;
        } else if (stopFlip) {
            turn[a] -= spin[a] * stopRate;
        }
        // The levelling axis has no y part, so yaw can only be damped. Pitch and roll are levelled
        // only without input, so the correction does not fight the driver.
        if (a == 1)
            turn[a] -= rotationCorrection[a] * spin[a]; // yaw: only calmed
        else if (push == 0)
            turn[a] += rotationCorrection[a] * (level[a] - 0.3f * spin[a]);
    }
    body.AddTorque(q * turn, ForceMode::Acceleration);
}

void AirFlipControl::Register(TypeBuilder<AirFlipControl>& t) {
    t.field("flipPower", &AirFlipControl::flipPower)
        .field("rotationCorrection", &AirFlipControl::rotationCorrection)
        .field("stopFlip", &AirFlipControl::stopFlip)
        .field("maxFlipRate", &AirFlipControl::maxFlipRate)
        .field("stopRate", &AirFlipControl::stopRate);
}

} // namespace vehiclekit
