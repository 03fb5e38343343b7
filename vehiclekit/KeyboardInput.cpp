#include "vehiclekit/KeyboardInput.h"

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "vehiclekit/Vehicle.h"

namespace vehiclekit {

using engine::Input;

namespace {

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

} // namespace

void KeyboardInput::FixedUpdate() {
    Vehicle* car = GetComponentInParent<Vehicle>();
    if (!car) return;
    bool left = AnyKey({"left", "a"}), right = AnyKey({"right", "d"});
    Drive(AnyKey({"up", "w"}), heldThrottle_, [&](bool on) { car->SetThrottle(on ? 1.0f : 0.0f); });
    Drive(AnyKey({"down", "s"}), heldBrake_, [&](bool on) { car->SetBrake(on ? 1.0f : 0.0f); });
    Drive(left || right, heldSteer_,
          [&](bool) { car->SetSteering((right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f)); });
    Drive(AnyKey({"space"}), heldHandbrake_, [&](bool on) { car->SetHandbrake(on ? 1.0f : 0.0f); });
    Drive(AnyKey({"left shift", "right shift", "n"}), heldBoost_, [&](bool on) { car->SetBoost(on); });
}

void KeyboardInput::Register(engine::TypeBuilder<KeyboardInput>& t) {
    t.order(kKeyboardOrder);
}

} // namespace vehiclekit
