/*
 * Steers a car at a goal point and holds a planned speed on the way. Sample asks Goal for the
 * point and the bend after it, moves along the route when the point is reached, has WantedSpeed
 * turn angles and distance into a speed, then turns the speed error into pedals. The route
 * position and the stuck timers carry over between calls, so Sample must run once per step with
 * that step's dt.
 */
#include "vehiclekit/FollowAI.h"

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "vehiclekit/Vehicle.h"

namespace vehiclekit {

using namespace engine;

namespace {
constexpr float kBrakingDecel = 6; // m/s^2 the AI plans with
constexpr float kStuckTime = 1.5f; // s without progress before backing out
constexpr float kBackOutTime = 1.2f;
constexpr float kPassedWithin = 10; // m: a point behind the car and this close has been passed

Vec3 Flat(const Vec3& v) {
    return {v.x, 0, v.z};
}
} // namespace

bool FollowAI::Goal(Vec3& goal, float& turnAhead) {
    turnAhead = 0;
    if (Object* t = target.get()) {
        goal = t->transform().position();
        return true;
    }
    if (points.empty() || finished) return false;
    goal = points[currentPoint];
    int next = currentPoint + 1;
    if (next >= int(points.size())) next = loop ? 0 : -1;
    // The bend at the goal, measured flat so that hills do not count: 0 is straight on, 90 a
    // right-angled corner. It stays 0 at the end of a route that does not loop.
    if (next >= 0) turnAhead = Angle(Flat(goal - transform().position()), Flat(points[next] - goal));
    return true;
}

float FollowAI::WantedSpeed(float angle, float turnAhead, float distance) const {
    const bool route = !target.get();
    float own = route ? std::min(PointSpeed(currentPoint), speedLimit) : 0.0f;
    float cruise = own > 0 ? own : maxSpeed;
    float wanted = mathf::Lerp(cruise, std::min(cornerSpeed, cruise), (std::fabs(angle) - 15) / 45);
    float room = std::max(0.0f, distance - reachDistance);
    // The fastest speed that still brakes down to the turn's speed in the room left, from v² = u²
    // + 2as: for 12 m/s with 50 m to go, sqrt(144 + 600), about 27 m/s.
    if (turnAhead > 25) {
        float turnSpeed = mathf::Lerp(cruise, std::min(cornerSpeed, cruise), (turnAhead - 25) / 50);
        wanted = std::min(wanted, std::sqrt(turnSpeed * turnSpeed + 2 * kBrakingDecel * room));
    }
    // Slow enough by the next point for the speed it asks for.
    int next = currentPoint + 1 < int(points.size()) ? currentPoint + 1 : loop ? 0 : -1;
    if (float then = route ? std::min(PointSpeed(next), speedLimit) : 0.0f; then > 0)
        wanted = std::min(wanted, std::sqrt(then * then + 2 * kBrakingDecel * room));
    return wanted;
}

ControlSample FollowAI::Sample(const Vehicle& car, float dt) {
    ControlSample out{ControlRank::Autopilot};
    Vec3 goal;
    float turnAhead;
    if (!Goal(goal, turnAhead)) {
        out.throttle = 0;
        out.steer = 0;
        out.brake = car.localVelocity().z > 0.5f ? 1.0f : 0.0f;
        return out;
    }
    Vec3 local = car.transform().InverseTransformPoint(goal);
    float distance = Vec2(local.x, local.z).Length();
    const bool last = currentPoint + 1 >= int(points.size());
    if (!target &&
        (distance < reachDistance || (passBehind && !last && local.z < 0 && distance < kPassedWithin))) {
        if (++currentPoint >= int(points.size())) {
            currentPoint = loop ? 0 : int(points.size()) - 1;
            finished = !loop;
        }
        // Goal fails here once the last point is passed. The second Sample call then finds the
        // route finished and brakes, so it goes one level deep.
        if (!Goal(goal, turnAhead)) return Sample(car, dt);
        local = car.transform().InverseTransformPoint(goal);
        distance = Vec2(local.x, local.z).Length();
    }
    float angle = std::atan2(local.x, local.z) * kRad2Deg;
    float steer = mathf::Clamp(angle / std::max(car.maxSteerAngle, 1.0f), -1.0f, 1.0f);
    float wanted = WantedSpeed(angle, turnAhead, distance);
    if ((target && distance < stopDistance) || hold) wanted = 0;
    float speed = car.localVelocity().z;
    float throttle = speed < wanted ? mathf::Clamp((wanted - speed) / 3, 0.3f, 1.0f) : 0.0f;
    // Up to 2 m/s too fast the car just coasts, which keeps it from switching between pedals; past
    // that the brake starts at about 0.4 and is full at 5 m/s over.
    float brake = speed > wanted + 2 ? mathf::Clamp01((speed - wanted) / 5) : 0.0f;
    if (hold) brake = 1;

    // Counts only while more than half throttle is planned and the car barely moves; any other
    // step starts the count again.
    stuckTime_ = (throttle > 0.5f && std::fabs(speed) < 0.5f) ? stuckTime_ + dt : 0.0f;
    if (stuckTime_ > kStuckTime) {
        reverseTime_ = kBackOutTime;
        stuckTime_ = 0;
    }
    if (reverseTime_ > 0) {
        reverseTime_ -= dt;
        throttle = -1;
        brake = 0;
        // Going backwards, opposite lock swings the nose toward the goal.
        steer = -steer;
    }
    out.throttle = throttle;
    out.brake = brake;
    out.steer = steer;
    out.handbrake = 0;
    return out;
}

void FollowAI::Register(TypeBuilder<FollowAI>& t) {
    t.field("target", &FollowAI::target)
        .field("points", &FollowAI::points)
        .field("speeds", &FollowAI::speeds)
        .field("loop", &FollowAI::loop)
        .field("reachDistance", &FollowAI::reachDistance)
        .field("maxSpeed", &FollowAI::maxSpeed)
        .field("cornerSpeed", &FollowAI::cornerSpeed)
        .field("stopDistance", &FollowAI::stopDistance)
        .field("currentPoint", &FollowAI::currentPoint);
}

} // namespace vehiclekit
