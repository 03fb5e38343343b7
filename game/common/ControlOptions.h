#pragma once
// The driving controls a player tunes in the settings, stored in the progress store:
//   "SteerSensitivity" (float, 1): how fast the wheels turn for keys, pad and on-screen buttons,
//                                  times the car's own rate (0.5 to 2)
//   "TiltGain"         (float, 1): tilt steering's strength, times the car's own factor (0.5 to 2)
//   "TiltDeadZone"     (float, 0): a tilt up to this reading (in g) steers straight (0 to 0.3)
//   "TouchLayout"      (text, "Right"): "Left" puts the pedals on the left and the steering
//                                  buttons on the right (for a left-handed player)
// Readers hold every value in its range (a hand-edited store may hold anything, NaN included).
#include "game/common/ProgressKeys.h"

#include <optional>
#include <string_view>

namespace game {

struct ControlRange {
    const char* key;
    float low, high, step, byDefault;
};

namespace controls {
inline constexpr ControlRange kSteerSensitivity{"SteerSensitivity", 0.5f, 2.0f, 0.25f, 1.0f};
inline constexpr ControlRange kTiltGain{"TiltGain", 0.5f, 2.0f, 0.25f, 1.0f};
inline constexpr ControlRange kTiltDeadZone{"TiltDeadZone", 0.0f, 0.3f, 0.05f, 0.0f};
inline constexpr const char* kTouchLayoutKey = "TouchLayout";
} // namespace controls

// The stored value held in its range; the default when absent or not a number.
float ReadControl(const ControlRange& range);
// Stores the value one step up (+1) or down (-1) from the stored one, held in the range; returns it.
float StepControl(const ControlRange& range, int steps);
bool LeftHandedLayout();

// Tilt steering from a tilt reading: nothing inside the dead zone, then rising from 0 at its edge
// (so there is no jump), times the gain, held in -1..1.
float TiltSteering(float reading, float gain, float deadZone);

// The progress-store entries of these keys (for the store's key table).
std::optional<ProgressKey> FindControlKey(std::string_view key);

} // namespace game
