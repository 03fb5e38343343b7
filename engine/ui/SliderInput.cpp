/*
 * Each frame, reads the keys and the pad axis and feeds the slider on the same object through
 * SetValue. Centring wins over pushing.
 */
#include "engine/ui/SliderInput.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/InputShortcut.h"
#include "engine/ui/Slider.h"

#include <cmath>

namespace engine {

namespace {

GamepadAxis AxisNamed(const std::string& name) {
    if (name == "leftx") return GamepadAxis::LeftX;
    if (name == "lefty") return GamepadAxis::LeftY;
    if (name == "rightx") return GamepadAxis::RightX;
    if (name == "righty") return GamepadAxis::RightY;
    return GamepadAxis::Count; // reads as 0
}

bool Held(const std::string& key) {
    return !key.empty() && Input::GetKey(key);
}

} // namespace

// -1..1: how hard the keys or the axis push the value down or up.
float SliderInput::Push() const {
    // Both keys held cancel to 0, and the axis is then read.
    float keys = (Held(raiseKey) ? 1.0f : 0.0f) - (Held(lowerKey) ? 1.0f : 0.0f);
    if (keys != 0) return keys;
    float axis = Input::GetGamepadAxis(AxisNamed(padAxis));
    if (std::abs(axis) <= deadZone) return 0;
    // Rescales so the push starts from 0 at the edge of the dead zone: with 0.2, an axis at 0.6
    // gives 0.5.
    return (axis - std::copysign(deadZone, axis)) / (1 - deadZone);
}

void SliderInput::Update() {
    auto* slider = GetComponent<Slider>();
    if (!slider || !slider->isActiveAndEnabled() || !slider->IsInteractable()) return;
    bool centre = InputShortcut::Pressed(centreAction, centreKey, centrePadButton);
    float push = Push();
    // Whether a tap would reach the slider is asked only once there is input to apply.
    if ((!centre && push == 0) || !InputShortcut::TapReaches(object())) return;
    if (centre) {
        slider->SetValue((slider->minValue + slider->maxValue) / 2);
        return;
    }
    float range = slider->maxValue - slider->minValue;
    // The speed counts half ranges: at speed 2, a full push crosses the whole range in one second.
    slider->SetValue(slider->value + push * speed * range / 2 * Time::unscaledDeltaTime());
}

} // namespace engine
