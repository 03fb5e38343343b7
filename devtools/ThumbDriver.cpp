#include "devtools/ThumbDriver.h"

#include "engine/core/Object.h"
#include "game/car/controls/MobileInput.h"
#include "vehiclekit/Vehicle.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kStraightBand = 3;        // degrees either side of the goal that count as straight ahead
constexpr float kLookAhead = 0.25f;       // s of the current turn that the thumb allows for
constexpr float kBrakingDecel = 6;        // m/s^2 planned for before a turn
constexpr float kBackOutStuckTime = 1.5f; // s without moving on the gas before backing out
constexpr float kBackOutTime = 1.2f;
constexpr float kPassedWithin = 10; // m: a line point behind the car and this close has been passed

Vec3 Flat(const Vec3& v) {
    return {v.x, 0, v.z};
}
} // namespace

void ThumbDriver::SetRoute(std::vector<Vec3> points, std::vector<float> speeds, bool passBehind) {
    passBehind_ = passBehind;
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
    // On to the next point once this one is reached; the last one stays the goal until its ring
    // counts (the route is then renewed), so a ring missed by a hop is driven at again.
    while (current_ + 1 < points_.size()) {
        Vec3 local = t.InverseTransformPoint(points_[current_]);
        float away = Vec2(local.x, local.z).Length();
        if (away >= options_.reachDistance && !(passBehind_ && local.z < 0 && away < kPassedWithin)) break;
        ++current_;
    }
    const Vec3 goal = points_[current_];
    Vec3 local = t.InverseTransformPoint(goal);
    float distance = Vec2(local.x, local.z).Length();
    float angle = std::atan2(local.x, local.z) * engine::kRad2Deg;
    // Where the goal will be once the car has turned on for a moment.
    float yawRate = car.localAngularVelocity().y * engine::kRad2Deg;
    float ahead = angle - yawRate * kLookAhead;
    p.steer = ahead > kStraightBand ? 1 : ahead < -kStraightBand ? -1 : 0;
    // In the air the thumb lets go: wheels turned at the touch-down throw the car into a spin.
    if (car.groundedWheels() == 0) p.steer = 0;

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
    float speed = car.localVelocity().z;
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
