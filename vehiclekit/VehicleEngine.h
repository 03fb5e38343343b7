#pragma once
// The car's engine: a torque curve over rpm, the rpm and sound pitch it runs at, and the boost
// reserve that the boost button burns for extra push.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {
template <class T> class TypeBuilder;
}

namespace vehiclekit {

class VehicleEngine : public engine::Component {
public:
    // (rpm, torque in N m) points, rpm ascending; torque between points is interpolated.
    std::vector<engine::Vec2> torqueCurve{{1000, 220}, {3500, 340}, {5500, 320}, {7000, 240}};
    float idleRpm = 900;
    float maxRpm = 7000;
    float minPitch = 0.6f; // sound pitch at idle
    float maxPitch = 2.0f; // sound pitch at maximum rpm
    float revRate = 9000;  // rpm per second while declutched
    float maxBoost = 10;   // reserve units
    float boostReserve = 10;
    float boostBurn = 2;     // reserve units per second while boosting
    float boostForce = 6000; // N along the car's forward axis
    float powerFactor = 1;   // scaled down by damage

    // State of the last physics step.
    float rpm = 900;
    float targetPitch = 0.6f;
    bool boosting = false;

    // Torque in N m at the current rpm for the given throttle (0..1).
    float Torque(float throttle) const;
    float TorqueAt(float rpm) const;
    // Runs the engine at the rpm the wheels impose (or free when declutched), and burns boost.
    void Step(float wheelRpm, bool clutched, float throttle, bool boostHeld, float dt);
    void AddBoost(float amount);
    static void Register(engine::TypeBuilder<VehicleEngine>& t);
};

} // namespace vehiclekit
