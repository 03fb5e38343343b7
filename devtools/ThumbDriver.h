#pragma once
// The second driver of `levels check`: plays a level the way a phone player with the on-screen
// buttons would. It presses only what the buttons offer (the gas pedal fully or not at all, the
// brake, full left, full right or straight, the hand brake, the boost), through the scene's
// MobileInput like a thumb, and changes its mind at most ten times a second.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <random>
#include <vector>

namespace vehiclekit {
class Vehicle;
}

namespace game {

class MobileInput;

// A thumb that is sometimes slow: each decision comes 0 to `maxSteps` frames after it is due, the
// count drawn from `seed` (the perturbed runs of `levels check`). Off by default.
struct LateDecisions {
    unsigned seed = 1;
    int maxSteps = 0;
};

struct ThumbOptions {
    float maxSpeed = 24;      // m/s on the straights
    float cornerSpeed = 11;   // m/s through sharp turns
    float reachDistance = 2;  // m: how close to a point counts as there
    float decideEvery = 0.1f; // s between two decisions
    LateDecisions late{};
};

// What the thumbs hold until the next decision.
struct ThumbPress {
    bool gas = false, brake = false, handbrake = false, boost = false;
    int steer = 0; // -1 left, 0 straight, 1 right
};

class ThumbDriver {
public:
    explicit ThumbDriver(ThumbOptions options = {})
        : options_(options), maxSpeed_(options.maxSpeed), cornerSpeed_(options.cornerSpeed),
          lateness_(options.late.seed) {}

    // The points to drive through, in order (replaces the route and starts at its first point),
    // with the speed to drive toward each (0 or missing: the driver's own choice).
    // `passBehind`: a point the car has gone by (it lies behind the car) counts as passed, as on a
    // driving line, where the points only lead the way.
    void SetRoute(std::vector<engine::Vec3> points, std::vector<float> speeds = {}, bool passBehind = false);
    // Called every frame with the game time; decides when a decision is due, then presses.
    void Step(vehiclekit::Vehicle& car, MobileInput& buttons, double now);
    // Slower than the options for a moving hazard ahead (`limit` also caps the points' own speeds);
    // `hold`: brake and wait for its gap.
    void Limit(float maxSpeed, float cornerSpeed, bool hold, float limit = 1000);
    size_t currentPoint() const { return current_; }
    const ThumbPress& pressed() const { return press_; }
    int decisions() const { return decisions_; }

private:
    ThumbPress Decide(vehiclekit::Vehicle& car, float since);
    float PointSpeed(size_t i) const { return i < speeds_.size() ? std::min(speeds_[i], limit_) : 0.0f; }
    static void Press(MobileInput& buttons, const ThumbPress& p);
    // Whether a decision that is due waits one more frame (with LateDecisions).
    bool Late();

    ThumbOptions options_;
    float maxSpeed_, cornerSpeed_, limit_ = 1000;
    bool hold_ = false, passBehind_ = false;
    std::vector<engine::Vec3> points_;
    std::vector<float> speeds_;
    size_t current_ = 0;
    ThumbPress press_;
    double lastDecision_ = -1e9;
    int decisions_ = 0;
    float stuck_ = 0, reversing_ = 0;
    std::minstd_rand lateness_; // the same draws on every platform
    int lateFor_ = -1;          // frames the due decision still waits; -1: not drawn yet
};

} // namespace game
