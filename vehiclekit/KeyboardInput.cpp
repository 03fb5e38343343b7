#include "vehiclekit/KeyboardInput.h"

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "vehiclekit/Vehicle.h"

#include <cmath>

namespace vehiclekit {

using engine::Input;

namespace {

constexpr float kPadDeadZone = 0.08f;

bool AnyKey(std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (Input::GetKey(k)) return true;
    return false;
}

// Writes `value` while held; once more with `idle` on the frame the keys are let go.
template <class F> void Drive(bool held, bool& wasHeld, F write) {
    if (held || wasHeld) write(held);
    wasHeld = held;
}

float Pad(engine::GamepadAxis axis) {
    return Input::gamepadConnected() ? Input::GetGamepadAxis(axis) : 0.0f;
}

bool PadButton(const char* name) {
    return Input::gamepadConnected() && Input::GetGamepadButton(name);
}

// A key gives the full value; a trigger or the stick gives as much as it is pressed.
float Strength(bool key, float analog) {
    return key ? 1.0f : (analog > kPadDeadZone ? analog : 0.0f);
}

} // namespace

void KeyboardInput::FixedUpdate() {
    Vehicle* car = GetComponentInParent<Vehicle>();
    if (!car) return;
    using engine::GamepadAxis;
    float gas = Strength(AnyKey({"up", "w"}), Pad(GamepadAxis::RightTrigger));
    float stop = Strength(AnyKey({"down", "s"}), Pad(GamepadAxis::LeftTrigger));
    bool left = AnyKey({"left", "a"}), right = AnyKey({"right", "d"});
    float steer = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    // The stick steers unless it already tilts the device for tilt steering.
    float stick = Input::tiltEmulation() == engine::TiltEmulation::Gamepad ? 0.0f : Pad(GamepadAxis::LeftX);
    if (!left && !right && std::fabs(stick) > kPadDeadZone) steer = stick;
    Drive(gas > 0, heldThrottle_, [&](bool) { car->SetThrottle(gas); });
    Drive(stop > 0, heldBrake_, [&](bool) { car->SetBrake(stop); });
    Drive(steer != 0, heldSteer_, [&](bool) { car->SetSteering(steer); });
    Drive(AnyKey({"space"}) || PadButton("x"), heldHandbrake_,
          [&](bool on) { car->SetHandbrake(on ? 1.0f : 0.0f); });
    Drive(AnyKey({"left shift", "right shift", "n"}) || PadButton("rightshoulder"), heldBoost_,
          [&](bool on) { car->SetBoost(on); });
}

void KeyboardInput::Register(engine::TypeBuilder<KeyboardInput>& t) {
    t.order(kKeyboardOrder);
}

} // namespace vehiclekit
