#pragma once
// Drives the car toward a target: the `target` object when set (a chasing car following the
// player), otherwise through `points` in order (an autopilot). An input source of the autopilot's
// rank: while enabled it gives throttle, brake, steering and hand brake for every physics step of the
// car (the boost and the air roll it leaves to the others), and backs out when stuck.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "vehiclekit/ControlSource.h"

#include <vector>

namespace engine {
template <class T> class TypeBuilder;
}

namespace vehiclekit {

class FollowAI : public ControlSource {
public:
    engine::Ref<engine::Object> target;
    std::vector<engine::Vec3> points;
    std::vector<float> speeds; // m/s toward each point; missing or 0: maxSpeed, slower in turns
    bool loop = false;
    float reachDistance = 6; // m: a point counts as reached this close
    float maxSpeed = 35;     // m/s
    float cornerSpeed = 12;  // m/s through a sharp turn
    float stopDistance = 4;  // m: a followed target this close needs no throttle
    int currentPoint = 0;
    bool finished = false;   // passed the last point (not looping)
    bool hold = false;       // stand still (full brake), still steering toward the goal
    float speedLimit = 1000; // m/s no point's own speed may pass (a hazard ahead)
    bool passBehind = false; // a point behind the car counts as reached (the last one excepted)

    ControlSample Sample(const Vehicle& car, float dt) override;
    void SetTarget(engine::Object* o) { target = o; }
    static void Register(engine::TypeBuilder<FollowAI>& t);

private:
    bool Goal(engine::Vec3& goal, float& turnAhead);
    float PointSpeed(int i) const { return i >= 0 && i < int(speeds.size()) ? speeds[size_t(i)] : 0.0f; }
    float WantedSpeed(float angle, float turnAhead, float distance) const;
    float stuckTime_ = 0;
    float reverseTime_ = 0;
};

} // namespace vehiclekit
