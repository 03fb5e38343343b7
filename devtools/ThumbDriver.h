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
    // `passBehind`: the points are a driving line that only leads the way: the car follows the line
    // from where it is beside it (points it has gone by count as passed) and steers at the line a
    // little way ahead, but never past the point `mustPass` (the ring it leads to).
    void SetRoute(std::vector<engine::Vec3> points, std::vector<float> speeds = {}, bool passBehind = false,
                  size_t mustPass = kNoPoint);
    static constexpr size_t kNoPoint = size_t(-1);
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
    // -1, 0 or 1 for the goal `angle` degrees off the nose, `ahead` once the turn under way has gone on.
    static int SteerFor(float angle, float ahead, float speed);
    // Whether the road ahead steepens into a ramp (seen with rays down onto it).
    static bool RampAhead(const vehiclekit::Vehicle& car);
    // On a line: moves the current point on to the end of the segment the car is beside.
    void FollowLine(const engine::Vec3& car);
    engine::Vec3 ClosestOnSegment(const engine::Vec3& p, size_t segment) const;
    // The line point the thumb steers at: a little way along the line past the car.
    engine::Vec3 AimAhead(const engine::Vec3& car, float speed) const;
    // Whether a decision that is due waits one more frame (with LateDecisions).
    bool Late();

    ThumbOptions options_;
    float maxSpeed_, cornerSpeed_, limit_ = 1000;
    bool hold_ = false, passBehind_ = false;
    std::vector<engine::Vec3> points_;
    std::vector<float> speeds_;
    size_t current_ = 0, mustPass_ = kNoPoint;
    ThumbPress press_;
    double lastDecision_ = -1e9;
    int decisions_ = 0;
    float stuck_ = 0, reversing_ = 0;
    float landed_ = 1;          // s on the wheels since the car was last in the air
    float rampHold_ = 0;        // s it still keeps straight for a ramp it saw ahead
    std::minstd_rand lateness_; // the same draws on every platform
    int lateFor_ = -1;          // frames the due decision still waits; -1: not drawn yet
};

} // namespace game
