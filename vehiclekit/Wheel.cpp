/*
 * Advances a wheel's spin from its ground speed and poses the optional visual to match suspension
 * and steering.
 */
#include "vehiclekit/Wheel.h"

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"

namespace vehiclekit {

using namespace engine;

void Wheel::UpdateVisual(const Vec3& carUp, float suspensionDistance, float dt) {
    // Runs even without a visual; 3.4 m/s on a 0.34 m radius is 10 rad/s, about 573 degrees per
    // second.
    spinAngle = mathf::Repeat(spinAngle + forwardSlip / std::max(radius, 0.01f) * kRad2Deg * dt, 360.0f);
    Object* v = visual.get();
    if (!v) return;
    // Compression lifts the wheel towards its mount; off the ground it hangs at full travel.
    float hang = grounded ? suspensionDistance - compression : suspensionDistance;
    Transform& car = transform().root();
    v->transform().SetPositionAndRotation(transform().position() - carUp * hang,
                                          car.rotation() * Quat::Euler(0, steerAngle, 0) *
                                              Quat::Euler(spinAngle, 0, 0));
}

void Wheel::Register(TypeBuilder<Wheel>& t) {
    t.field("radius", &Wheel::radius)
        .field("steer", &Wheel::steer)
        .field("drive", &Wheel::drive)
        .field("handbrake", &Wheel::handbrake)
        .field("visual", &Wheel::visual);
}

} // namespace vehiclekit
