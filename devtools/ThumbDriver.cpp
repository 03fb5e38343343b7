#include "devtools/ThumbDriver.h"

#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "game/car/controls/MobileInput.h"
#include "vehiclekit/Vehicle.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kStraightBand = 3; // degrees either side of the goal that count as straight ahead
// Degrees the turn under way would carry the car past the goal before the thumb steers back: less
// is let go (the car straightens by itself), as a player does not tap against every twitch.
constexpr float kCounterBand = 10;
constexpr float kStraightBandAtSpeed = 2; // degrees more of straight ahead at kFastSpeed and over
constexpr float kSettleTime = 0.3f;       // s on the wheels after a jump before the thumb steers again
constexpr float kSlowSpeed = 10, kFastSpeed = 22; // m/s
constexpr float kLookAhead = 0.25f;               // s of the current turn that the thumb allows for
constexpr float kBrakingDecel = 6;                // m/s^2 planned for before a turn
constexpr float kBackOutStuckTime = 1.5f;         // s without moving on the gas before backing out
constexpr float kBackOutTime = 1.2f;
// On a line: the thumb steers at the point this far along it past the car (m: the least, plus this
// many seconds at the car's speed, up to the most), a look a player takes down the road.
constexpr float kAimAheadMin = 5;
constexpr float kAimAheadTime = 0.5f;
constexpr float kAimAheadMax = 14;
constexpr size_t kSegmentsLookedAt = 4; // line segments past the current one searched for the car

// A ramp ahead (a kicker, a table): the thumb keeps straight, unless far off its line, from when it
// sees the slope steepen between kRampLookFrom m ahead and kRampLookTime s further, by more than
// kRampSlope, until the car has landed; a press on a ramp's foot throws the car sideways off the lip.
constexpr float kRampLookFrom = 4; // m: past the car's nose
constexpr float kRampLookTime = 0.25f;
constexpr float kRampSlope = 0.12f;   // rise per metre more than the road under the car
constexpr float kRampHoldTime = 0.5f; // s it keeps straight after it last saw the ramp ahead
constexpr float kRayDepth = 12;       // m: rays start half this over the car and reach as far under it

Vec3 Flat(const Vec3& v) {
    return {v.x, 0, v.z};
}

// The road's height at world (x, z) under a ray from high above; false where there is nothing or
// only the car itself.
bool SurfaceHeight(const vehiclekit::Vehicle& car, float x, float z, float top, float& height) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast({x, top, z}, Vec3::Down(), &hit, kRayDepth, engine::QueryTriggers::Ignore))
        return false;
    if (hit.rigidbody && hit.rigidbody == car.body()) return false;
    height = hit.point.y;
    return true;
}

} // namespace

bool ThumbDriver::RampAhead(const vehiclekit::Vehicle& car) {
    const engine::Transform& t = car.transform();
    Vec3 ahead = Flat(t.forward());
    if (ahead.SqrMagnitude() < 1e-4f) return false;
    ahead = ahead.Normalized();
    const float speed = std::max(car.localVelocity().z, 0.0f);
    const float nearAt = kRampLookFrom, farAt = kRampLookFrom + speed * kRampLookTime;
    const Vec3 from = t.position(), near = from + ahead * nearAt, far = from + ahead * farAt;
    const float top = from.y + kRayDepth / 2;
    float nearY = 0, farY = 0;
    if (!SurfaceHeight(car, near.x, near.z, top, nearY) || !SurfaceHeight(car, far.x, far.z, top, farY))
        return false;
    // Steeper ahead than the road the car is on (its nose's slope) by more than a bend in a road.
    const float slopeNow = t.forward().y / std::max(Flat(t.forward()).Magnitude(), 0.1f);
    return (farY - nearY) / (farAt - nearAt) - slopeNow > kRampSlope;
}

int ThumbDriver::SteerFor(float angle, float ahead, float speed) {
    // A full press turns the car harder the faster it goes: at speed the thumb lets more pass.
    const float band =
        kStraightBand +
        kStraightBandAtSpeed * std::clamp((speed - kSlowSpeed) / (kFastSpeed - kSlowSpeed), 0.0f, 1.0f);
    if (std::fabs(ahead) <= band) return 0;
    const int toward = ahead > 0 ? 1 : -1;
    // Turning past the goal: straight, unless by far.
    if (toward * angle < band && std::fabs(ahead) < kCounterBand) return 0;
    return toward;
}

void ThumbDriver::FollowLine(const Vec3& car) {
    // The segment the car is beside: the nearest of the next few (never back), so that a car thrown
    // off the line picks it up where it is rather than circles back to a point it missed.
    size_t best = current_, from = current_ > 0 ? current_ - 1 : 0;
    float bestAway = 1e30f;
    for (size_t i = from; i + 1 < points_.size() && i <= from + kSegmentsLookedAt; ++i) {
        const float away = Flat(car - ClosestOnSegment(car, i)).SqrMagnitude();
        if (away < bestAway) {
            bestAway = away;
            best = i + 1;
        }
    }
    current_ = std::max(current_, std::min(best, points_.size() - 1));
}

Vec3 ThumbDriver::ClosestOnSegment(const Vec3& p, size_t i) const {
    const Vec3 a = points_[i], ab = Flat(points_[i + 1] - a);
    const float length2 = ab.SqrMagnitude();
    const float along =
        length2 > 1e-6f ? std::clamp(engine::Dot(Flat(p - a), ab) / length2, 0.0f, 1.0f) : 0.0f;
    return a + (points_[i + 1] - a) * along;
}

Vec3 ThumbDriver::AimAhead(const Vec3& car, float speed) const {
    if (current_ == 0) return points_[0];
    Vec3 at = ClosestOnSegment(car, current_ - 1);
    float left = std::clamp(kAimAheadMin + kAimAheadTime * std::max(0.0f, speed), kAimAheadMin, kAimAheadMax);
    for (size_t i = current_; i < points_.size(); ++i) {
        const float step = Flat(points_[i] - at).Magnitude();
        // Never past the point it must drive through (a ring), however close the car is to it.
        if (step >= left || i == mustPass_)
            return step >= left ? at + (points_[i] - at) * (left / step) : points_[i];
        left -= step;
        at = points_[i];
    }
    return points_.back();
}

void ThumbDriver::SetRoute(std::vector<Vec3> points, std::vector<float> speeds, bool passBehind,
                           size_t mustPass) {
    passBehind_ = passBehind;
    mustPass_ = mustPass;
    points_ = std::move(points);
    speeds_ = std::move(speeds);
    current_ = 0;
}

void ThumbDriver::Limit(float maxSpeed, float cornerSpeed, bool hold, float limit) {
    limit_ = limit;
    maxSpeed_ = maxSpeed;
    cornerSpeed_ = cornerSpeed;
    hold_ = hold;
}

void ThumbDriver::Step(vehiclekit::Vehicle& car, MobileInput& buttons, double now) {
    if (now - lastDecision_ + 1e-6 < options_.decideEvery || Late()) return;
    float since = float(std::min(now - lastDecision_, 1.0));
    lastDecision_ = now;
    ++decisions_;
    press_ = Decide(car, since);
    Press(buttons, press_);
}

bool ThumbDriver::Late() {
    if (options_.late.maxSteps <= 0) return false;
    if (lateFor_ < 0) lateFor_ = int(lateness_() % unsigned(options_.late.maxSteps + 1));
    return lateFor_-- > 0;
}

ThumbPress ThumbDriver::Decide(vehiclekit::Vehicle& car, float since) {
    ThumbPress p;
    const engine::Transform& t = car.transform();
    if (points_.empty()) {
        p.brake = car.localVelocity().z > 0.5f;
        return p;
    }
    if (passBehind_)
        FollowLine(t.position());
    else
        // On to the next point once this one is reached; the last one stays the goal until its ring
        // counts (the route is then renewed), so a ring missed by a hop is driven at again.
        while (current_ + 1 < points_.size()) {
            Vec3 local = t.InverseTransformPoint(points_[current_]);
            if (Vec2(local.x, local.z).Length() >= options_.reachDistance) break;
            ++current_;
        }
    const Vec3 goal = points_[current_];
    Vec3 local = t.InverseTransformPoint(goal);
    float distance = Vec2(local.x, local.z).Length();
    // On a line the thumb steers at the road a moment ahead, wherever the car is beside it; toward
    // rings, at the ring itself.
    const float speedNow = car.localVelocity().z;
    Vec3 aim = t.InverseTransformPoint(passBehind_ ? AimAhead(t.position(), speedNow) : goal);
    float angle = std::atan2(aim.x, aim.z) * engine::kRad2Deg;
    // Where the goal will be once the car has turned on for a moment.
    float yawRate = car.localAngularVelocity().y * engine::kRad2Deg;
    float ahead = angle - yawRate * kLookAhead;
    p.steer = SteerFor(angle, ahead, car.localVelocity().z);
    // In the air the thumb lets go, and it waits for the car to settle after the touch-down: wheels
    // turned while the springs take the landing throw the car into a spin.
    landed_ = car.groundedWheels() == 0 ? 0.0f : landed_ + since;
    // And it keeps straight over a ramp it sees ahead.
    rampHold_ = car.groundedWheels() > 0 && RampAhead(car) ? kRampHoldTime : rampHold_ - since;
    if (landed_ < kSettleTime || (rampHold_ > 0 && std::fabs(angle) < kCounterBand)) p.steer = 0;

    float turnAhead = 0;
    if (current_ + 1 < points_.size())
        turnAhead = engine::Angle(Flat(goal - t.position()), Flat(points_[current_ + 1] - goal));
    const float own = PointSpeed(current_);
    const float cruise = own > 0 ? own : maxSpeed_, corner = std::min(cornerSpeed_, cruise);
    float wanted = engine::mathf::Lerp(cruise, corner, (std::fabs(angle) - 15) / 45);
    const float room = std::max(0.0f, distance - options_.reachDistance);
    if (turnAhead > 25) {
        float turnSpeed = engine::mathf::Lerp(cruise, corner, (turnAhead - 25) / 50);
        wanted = std::min(wanted, std::sqrt(turnSpeed * turnSpeed + 2 * kBrakingDecel * room));
    }
    // Slow enough by the next point for the speed it asks for.
    if (float then = PointSpeed(current_ + 1); then > 0)
        wanted = std::min(wanted, std::sqrt(then * then + 2 * kBrakingDecel * room));
    const float speed = speedNow;
    if (hold_) wanted = 0;
    p.gas = speed < wanted;
    p.brake = hold_ ? speed > 1 : speed > wanted + 3; // held at a standstill, the brake would reverse
    // A hairpin at speed: throw the car round on the hand brake.
    p.handbrake = std::fabs(angle) > 75 && speed > 12;
    // A long clear straight: boost.
    p.boost = p.gas && std::fabs(angle) < 8 && turnAhead < 25 && distance > 60 && speed > 8;

    stuck_ = (p.gas && std::fabs(speed) < 0.5f) ? stuck_ + since : 0.0f;
    if (stuck_ > kBackOutStuckTime) {
        reversing_ = kBackOutTime;
        stuck_ = 0;
    }
    if (reversing_ > 0) {
        reversing_ -= since;
        // Brake held at a standstill drives backwards; steer the other way to back out.
        p = ThumbPress{};
        p.brake = true;
        p.steer = angle > 0 ? -1 : 1;
    }
    return p;
}

void ThumbDriver::Press(MobileInput& buttons, const ThumbPress& p) {
    buttons.SetBoost(p.boost); // the boost button also sets the pedal; the pedal goes next
    buttons.SetAccel(p.gas || p.boost ? 1.0f : 0.0f);
    buttons.SetBrake(p.brake ? 1.0f : 0.0f);
    buttons.SetSteer(float(p.steer));
    buttons.SetEbrake(p.handbrake ? 1.0f : 0.0f);
}

} // namespace game
