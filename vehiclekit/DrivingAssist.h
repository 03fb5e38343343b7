#pragma once
// Help that keeps a car controllable while enabled: steering help (less lock at speed and a
// counter-steer into slides), traction help (no wheel spin, and less power while the car slides
// further than `slipAngle`), stability help (the car turns no faster than the steering asks, give or
// take `yawTolerance`), downforce and extra anti-roll stiffness. The hand brake switches the
// traction and stability help off while it is held, so a car can be thrown into a drift.
#include "engine/core/Component.h"

namespace engine {
template <class T> class TypeBuilder;
}

namespace vehiclekit {

class DrivingAssist : public engine::Component {
public:
    float steerHelp = 0.5f;    // 0..1
    float tractionHelp = 0.8f; // 0..1
    float slipAngle = 12;      // degrees of slide before the traction help takes power away
    float stability = 0.8f;    // 0..1
    float yawTolerance = 12;   // degrees per second of yaw beyond the steering's turn left alone
    float downforce = 1.2f;    // N per (m/s)^2
    float antiRoll = 8000;     // N per metre of left-right compression difference
    static void Register(engine::TypeBuilder<DrivingAssist>& t);
};

} // namespace vehiclekit
