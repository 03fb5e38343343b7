#include "game/car/controls/MobileInputGet.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/car/controls/MobileInput.h"
#include "game/common/ControlOptions.h"
#include "vehiclekit/Vehicle.h"

#include <algorithm>

namespace game {

using namespace engine;

void MobileInputGet::Start() {
    Object* hud = Require(FindWithTag("Canves"), "the object tagged \"Canves\"");
    useAccelerometer = Require(hud->GetComponent<MobileInput>(), "MobileInput on \"Canves\"")->_Accelerometer;
    vp = GetComponent<vehiclekit::Vehicle>();
    setter = FindObjectOfType<MobileInput>();
    // The player's tuning from the settings.
    steerFactor *= ReadControl(controls::kTiltGain);
    tiltDeadZone = ReadControl(controls::kTiltDeadZone);
    if (vp) vp->steerRate *= ReadControl(controls::kSteerSensitivity);
}

void MobileInputGet::FixedUpdate() {
    MobileInput* in = setter.get();
    if (!in) return;
    Vec3 a = Input::acceleration();
    accelerationDelta = a - accelerationPrev;
    accelerationPrev = a;
    vehiclekit::Vehicle& car = *vp;
    car.SetThrottle(PedalThrottle(*in));
    car.SetBrake(in->brake);
    car.SetHandbrake(in->ebrake);
    car.SetSteering(in->steer);
    car.SetBoost(in->boost);
    if (useAccelerometer)
        car.SetSteering(TiltSteering(a.x + deltaFactor * accelerationDelta.x, steerFactor, tiltDeadZone));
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
    t.order(vehiclekit::kControlsOrder); // before the keys, so a held key wins over an idle pedal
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
