/*
 * Turns throttle into torque and keeps rpm, sound pitch and boost reserve current. Step sets rpm
 * from the wheels or by free revving; Torque reads that stored rpm, so its result depends on the
 * latest Step. Outside the curve's ends torque stays at the end point's value.
 */
#include "vehiclekit/VehicleEngine.h"

#include "engine/data/TypeBuilder.h"

namespace vehiclekit {

using namespace engine;

float VehicleEngine::TorqueAt(float at) const {
    if (torqueCurve.empty()) return 0;
    if (at <= torqueCurve.front().x) return torqueCurve.front().y;
    for (size_t i = 1; i < torqueCurve.size(); ++i) {
        const Vec2 &a = torqueCurve[i - 1], &b = torqueCurve[i];
        // The first point at or above the rpm closes the segment: with the default curve 2250 rpm
        // is halfway from 1000 to 3500, giving 280.
        if (at <= b.x) return mathf::LerpUnclamped(a.y, b.y, (at - a.x) / std::max(b.x - a.x, 1e-3f));
    }
    return torqueCurve.back().y;
}

float VehicleEngine::Torque(float throttle) const {
    if (rpm >= maxRpm) return 0; // rev limiter
    return TorqueAt(rpm) * mathf::Clamp01(throttle) * powerFactor;
}

void VehicleEngine::Step(float wheelRpm, bool clutched, float throttle, bool boostHeld, float dt) {
    // Clamping to idle keeps the engine turning when the wheels stand still.
    if (clutched)
        rpm = mathf::Clamp(wheelRpm, idleRpm, maxRpm);
    else
        rpm = mathf::MoveTowards(rpm, idleRpm + mathf::Clamp01(throttle) * (maxRpm - idleRpm), revRate * dt);
    targetPitch = mathf::Lerp(minPitch, maxPitch, mathf::InverseLerp(idleRpm, maxRpm, rpm));
    // Decided before burning, so the step that empties the reserve still boosts.
    boosting = boostHeld && boostReserve > 0;
    if (boosting) boostReserve = std::max(0.0f, boostReserve - boostBurn * dt);
}

void VehicleEngine::AddBoost(float amount) {
    boostReserve = mathf::Clamp(boostReserve + amount, 0.0f, maxBoost);
}

void VehicleEngine::Register(TypeBuilder<VehicleEngine>& t) {
    t.field("torqueCurve", &VehicleEngine::torqueCurve)
        .field("idleRpm", &VehicleEngine::idleRpm)
        .field("maxRpm", &VehicleEngine::maxRpm)
        .field("minPitch", &VehicleEngine::minPitch)
        .field("maxPitch", &VehicleEngine::maxPitch)
        .field("revRate", &VehicleEngine::revRate)
        .field("maxBoost", &VehicleEngine::maxBoost)
        .field("boostReserve", &VehicleEngine::boostReserve)
        .field("boostBurn", &VehicleEngine::boostBurn)
        .field("boostForce", &VehicleEngine::boostForce)
        .field("rpm", &VehicleEngine::rpm);
}

} // namespace vehiclekit
