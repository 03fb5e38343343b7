#pragma once
// Help that keeps a car controllable while enabled: steering help (less lock at speed and a
// counter-steer into slides), traction help (no wheel spin, and less power while the car slides
// further than `slipAngle`), stability help (the car turns no faster than the steering asks, give or
// take `yawTolerance`), downforce and extra anti-roll stiffness. The hand brake switches the
// traction and stability help off while it is held, so a car can be thrown into a drift; the drift
// help then holds that drift: the car yaws no faster than `driftYawRate`, and once it slides further
// than `driftAngle` a counter-turn pulls its nose back toward where it goes, so a held hand brake
// slides the car round a bend instead of spinning it to a stop. A held drift is powered: once the
// hand brake has been held a second and the car slides, throttle lets the hand-braked wheels roll
// again (by `driftPower`), so they drive instead of braking and get a little side grip back, and the
// front wheels are aimed from where the car goes; a car held in a slide under power keeps its speed
// and the steering sets how tight it turns. (A quick pull of the hand brake is left as it was.)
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
    float driftAngle = 35;     // degrees of slide a hand-brake drift is held at
    float driftYawRate = 100;  // degrees per second of yaw at most while the hand brake is held
    float driftHold = 1;       // 0..1: 0 leaves a hand-brake slide alone
    float driftPower = 1;      // 0..1: share of the hand brake's braking full throttle lifts in a slide
    static void Register(engine::TypeBuilder<DrivingAssist>& t);
};

} // namespace vehiclekit
