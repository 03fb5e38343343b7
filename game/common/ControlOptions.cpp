/*
 * Reads and steps the player's control settings, holding each number to its range on the way in
 * and out, and turns a tilt reading into steering.
 */
#include "game/common/ControlOptions.h"

#include "engine/store/PlayerPrefs.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::PlayerPrefs;

namespace {

// Not constexpr: with clang, a std::string member is not a constant expression (the ARM64 build).
const ProgressKey kControlKeys[] = {
    {"SteerSensitivity", ProgressType::Float, "1"},
    {"TiltGain", ProgressType::Float, "1"},
    {"TiltDeadZone", ProgressType::Float, "0"},
    {"TouchLayout", ProgressType::Text, "Right"},
};

// NaN would pass through clamp unchanged, so it and the infinities give the default.
float Held(const ControlRange& range, float value) {
    if (!std::isfinite(value)) return range.byDefault;
    return std::clamp(value, range.low, range.high);
}

} // namespace

float ReadControl(const ControlRange& range) {
    return Held(range, PlayerPrefs::GetFloat(range.key, range.byDefault));
}

float StepControl(const ControlRange& range, int steps) {
    // Kept on the grid of steps, so repeated presses never drift.
    const float steps_now = std::round((ReadControl(range) - range.low) / range.step);
    // One step at most per call, whatever is passed. From 0.83 with low 0.5 and step 0.1, the
    // nearest grid point is 3, so a step up gives 0.9.
    const float value = Held(range, range.low + (steps_now + float(std::clamp(steps, -1, 1))) * range.step);
    PlayerPrefs::SetFloat(range.key, value);
    return value;
}

bool LeftHandedLayout() {
    return PlayerPrefs::GetString(controls::kTouchLayoutKey, "Right") == "Left";
}

float TiltSteering(float reading, float gain, float deadZone) {
    if (!std::isfinite(reading)) return 0;
    // The cap of 0.9 keeps the divisor below well above zero.
    const float zone = std::clamp(deadZone, 0.0f, 0.9f);
    const float beyond = std::fabs(reading) - zone;
    if (beyond <= 0) return 0;
    // Steering starts from zero at the edge of the dead zone instead of jumping: a reading of 0.6
    // with a zone of 0.2 and gain 1 gives 0.4 / 0.8 = 0.5.
    return std::clamp(std::copysign(beyond / (1 - zone), reading) * gain, -1.0f, 1.0f);
}

std::optional<ProgressKey> FindControlKey(std::string_view key) {
    for (const ProgressKey& k : kControlKeys)
        if (k.key == key) return k;
    return std::nullopt;
}

} // namespace game
