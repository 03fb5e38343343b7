#pragma once
// On every car template: the bridge from the scene's MobileInput to the car, an input source of the
// on-screen rank. In every physics step it gives the car throttle, brake, hand brake, steering and
// boost as the buttons hold them; under the tilt scheme the steering is instead the accelerometer's
// x reading plus `deltaFactor` times its change since the last step, times `steerFactor`. The on-screen pedal
// is a button, so its throttle ramps in over `throttleRamp` seconds rather than jumping to full. Template
// fields: steerFactor, deltaFactor, throttleRamp (numbers), useAccelerometer (replaced when the car starts by
// the MobileInput flag of the object tagged "Canves").
// At start the player's settings apply: "TiltGain" scales steerFactor, "TiltDeadZone" sets
// tiltDeadZone and "SteerSensitivity" scales the car's steerRate (game/common/ControlOptions.h).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "vehiclekit/ControlSource.h"

namespace game {

class MobileInput;

class MobileInputGet : public vehiclekit::ControlSource {
public:
    engine::Ref<vehiclekit::Vehicle> vp;
    engine::Ref<MobileInput> setter;
    float steerFactor = 1.0f;
    bool useAccelerometer = true;
    float deltaFactor = 10.0f;
    float tiltDeadZone = 0; // a tilt reading up to this steers straight; from "TiltDeadZone" at start
    engine::Vec3 accelerationPrev{};
    engine::Vec3 accelerationDelta{};
    float throttleRamp = 0.35f; // s from a released to a fully pressed pedal
    float pedalThrottle = 0;    // the throttle passed to the car in the last step

    void Start() override;
    vehiclekit::ControlSample Sample(const vehiclekit::Vehicle& car, float dt) override;
    static void Register(engine::TypeBuilder<MobileInputGet>& t);

private:
    float PedalThrottle(const MobileInput& in);
    float TiltSteer(engine::Vec3 reading);
};

} // namespace game
