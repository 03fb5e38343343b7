#pragma once
// Control of a car in the air. The pedals (throttle minus brake), the steering and the roll input
// turn the car about its own x, y and z axes with `flipPower` (rad/s^2 at full input, per axis).
// `rotationCorrection` (per axis) turns it back toward level. With `stopFlip` set, a turn stops
// once its input is released.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
template <class T> class TypeBuilder;
} // namespace engine

namespace vehiclekit {

class Vehicle;

class AirFlipControl : public engine::Component {
public:
    engine::Vec3 flipPower{};
    engine::Vec3 rotationCorrection{};
    bool stopFlip = false;
    float maxFlipRate = 6; // rad/s about any axis from the flip power
    float stopRate = 6;    // 1/s, how fast an unheld turn stops with stopFlip

    void Apply(Vehicle& car, engine::Rigidbody& body, float dt) const;
    static void Register(engine::TypeBuilder<AirFlipControl>& t);
};

} // namespace vehiclekit
