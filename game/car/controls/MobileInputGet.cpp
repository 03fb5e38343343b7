#include "game/car/controls/MobileInputGet.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/car/controls/MobileInput.h"
#include "game/common/ControlOptions.h"
#include "game/common/Tags.h"
#include "vehiclekit/Vehicle.h"

#include <algorithm>

namespace game {

using namespace engine;

void MobileInputGet::Start() {
    Object* hud = Require(FindWithTag(tags::HudCanvas), "the object tagged \"Canves\"");
    useAccelerometer = Require(hud->GetComponent<MobileInput>(), "MobileInput on \"Canves\"")->_Accelerometer;
    vp = GetComponent<vehiclekit::Vehicle>();
    setter = FindObjectOfType<MobileInput>();
    // The player's tuning from the settings.
    steerFactor *= ReadControl(controls::kTiltGain);
    tiltDeadZone = ReadControl(controls::kTiltDeadZone);
    if (vp) vp->steerRate *= ReadControl(controls::kSteerSensitivity);
}

vehiclekit::ControlSample MobileInputGet::Sample(const vehiclekit::Vehicle&, float) {
    vehiclekit::ControlSample out{vehiclekit::ControlRank::Touch};
    MobileInput* in = setter.get();
    if (!in) return out;
    float tilt = TiltSteer(Input::acceleration());
    out.throttle = PedalThrottle(*in);
    out.brake = in->brake;
    out.handbrake = in->ebrake;
    out.steer = useAccelerometer ? tilt : in->steer;
    out.boost = in->boost;
    return out;
}

// Read in every step, whichever scheme is active, so a switch to tilt starts from a fresh change.
float MobileInputGet::TiltSteer(Vec3 reading) {
    accelerationDelta = reading - accelerationPrev;
    accelerationPrev = reading;
    return TiltSteering(reading.x + deltaFactor * accelerationDelta.x, steerFactor, tiltDeadZone);
}

float MobileInputGet::PedalThrottle(const MobileInput& in) {
    // A pressed pedal gives full throttle only after `throttleRamp` seconds, so a thumb on the
    // button does not light up the rear tyres; letting go, and the boost, act at once.
    float step = throttleRamp > 0 ? Time::fixedDeltaTime() / throttleRamp : 1.0f;
    bool rising = in.accel > pedalThrottle && !in.boost;
    pedalThrottle = rising ? std::min(in.accel, pedalThrottle + step) : in.accel;
    return pedalThrottle;
}

void MobileInputGet::Register(TypeBuilder<MobileInputGet>& t) {
    t.field("vp", &MobileInputGet::vp)
        .field("setter", &MobileInputGet::setter)
        .field("steerFactor", &MobileInputGet::steerFactor)
        .field("useAccelerometer", &MobileInputGet::useAccelerometer)
        .field("deltaFactor", &MobileInputGet::deltaFactor)
        .field("tiltDeadZone", &MobileInputGet::tiltDeadZone)
        .field("throttleRamp", &MobileInputGet::throttleRamp)
        .field("accelerationPrev", &MobileInputGet::accelerationPrev)
        .field("accelerationDelta", &MobileInputGet::accelerationDelta);
}

} // namespace game
