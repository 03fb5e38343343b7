#include "vehiclekit/KeyboardInput.h"

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"

#include <cmath>
#include <optional>

namespace vehiclekit {

using engine::Input;

namespace {

constexpr float kPadDeadZone = 0.08f;

// `value` while held; once more `idle` in the step the keys are let go; otherwise nothing.
template <class T> std::optional<T> WhileHeld(bool held, bool& wasHeld, T value, T idle) {
    bool give = held || wasHeld;
    wasHeld = held;
    if (!give) return std::nullopt;
    return held ? value : idle;
}

float Pad(engine::GamepadAxis axis) {
    return Input::gamepadConnected() ? Input::GetGamepadAxis(axis) : 0.0f;
}

// A key gives the full value; a trigger or the stick gives as much as it is pressed.
float Strength(bool key, float analog) {
    return key ? 1.0f : (analog > kPadDeadZone ? analog : 0.0f);
}

} // namespace

ControlSample KeyboardInput::Sample(const Vehicle&, float) {
    using engine::Action;
    using engine::GamepadAxis;
    using engine::InputBindings;
    float gas = Strength(InputBindings::Held(Action::Throttle), Pad(GamepadAxis::RightTrigger));
    float stop = Strength(InputBindings::Held(Action::Brake), Pad(GamepadAxis::LeftTrigger));
    bool left = InputBindings::Held(Action::Left), right = InputBindings::Held(Action::Right);
    float steer = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    // The stick steers unless it already tilts the device for tilt steering.
    float stick = Input::tiltEmulation() == engine::TiltEmulation::Gamepad ? 0.0f : Pad(GamepadAxis::LeftX);
    if (!left && !right && std::fabs(stick) > kPadDeadZone) steer = stick;
    ControlSample out{ControlRank::Keys};
    out.throttle = WhileHeld(gas > 0, heldThrottle_, gas, 0.0f);
    out.brake = WhileHeld(stop > 0, heldBrake_, stop, 0.0f);
    out.steer = WhileHeld(steer != 0, heldSteer_, steer, 0.0f);
    out.handbrake = WhileHeld(InputBindings::Held(Action::Handbrake), heldHandbrake_, 1.0f, 0.0f);
    out.boost = WhileHeld(InputBindings::Held(Action::Boost), heldBoost_, true, false);
    return out;
}

void KeyboardInput::Register(engine::TypeBuilder<KeyboardInput>&) {}

} // namespace vehiclekit
