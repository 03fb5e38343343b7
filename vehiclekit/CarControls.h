#pragma once
// What drives a car in one physics step, and the rule that picks it. Every input source of a car
// (the keys and the gamepad, the on-screen pedals and tilt, the follow-AI, a replay) gives a
// ControlSample: a value for each control it drives this step, none for the ones it leaves alone.
// The car asks each of its active sources once per physics step and DecideControls merges the
// samples: each control comes from the highest-ranked source that gives it (of two of the same
// rank, the first in the car's hierarchy), and a control no source gives keeps the car's held value
// (what scene operations and tools set directly). The update order of the sources plays no part.
#include <optional>
#include <vector>

namespace vehiclekit {

struct CarControls {
    float throttle = 0;  // -1..1; below 0 drives backwards
    float brake = 0;     // -1..1
    float steer = 0;     // -1 left .. 1 right
    float handbrake = 0; // 0..1
    bool boost = false;
    float roll = 0; // -1..1, in the air
    bool operator==(const CarControls&) const = default;
};

// Who outranks whom: a driver that takes the car over (the follow-AI, later a replay) outranks
// the player's keys and gamepad, which outrank the on-screen controls while a key is held.
enum class ControlRank { Touch = 0, Keys = 1, Autopilot = 2 };

struct ControlSample {
    explicit ControlSample(ControlRank r) : rank(r) {}
    ControlRank rank;
    std::optional<float> throttle, brake, steer, handbrake, roll;
    std::optional<bool> boost;
};

CarControls DecideControls(const CarControls& held, const std::vector<ControlSample>& samples);

} // namespace vehiclekit
