/*
 * Predicts where moving hazards will be and finds a speed that keeps a car out of them. Find
 * stores each hazard as a function of time giving its rotation or travel; with none stored,
 * SafeSpeed answers cruise. A query first freezes the hazards close enough to matter, so that the
 * many time steps after it only turn and shift stored boxes and test them against three spheres
 * standing for the car. SafeSpeed freezes once, walks the route for the first hit, then searches
 * backwards from it for a place to wait.
 */
#include "game/track/HazardForecast.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/track/BarrierOpeningScript.h"
#include "game/track/FanRotation.h"
#include "game/track/HammerRotation.h"
#include "game/track/SlidingWall.h"
#include "game/track/Spinner.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Quat;
using engine::Vec3;

namespace {
constexpr float kFrame = 0.02f; // the step the sliding wall's cycle is followed in

Vec3 Multiply(const Vec3& a, const Vec3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// Projects p onto the segment and clamps the share t to 0..1, so beyond an end the nearest point
// is that end. A segment of almost no length counts as its start, which avoids dividing by zero.
float SegmentDistance(const Vec3& p, const Vec3& a, const Vec3& b) {
    Vec3 ab = b - a;
    float len2 = ab.SqrMagnitude();
    float t = len2 > 1e-6f ? std::clamp(engine::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return engine::Distance(p, a + ab * t);
}

// A rotator turns at a fixed rate from wherever it stands when asked.
template <class T> std::function<Quat(float)> Turning(T& rotator) {
    // The function outlives this call, so it holds a Ref and looks the rotator up again on each
    // use.
    engine::Ref<T> ref(&rotator);
    return [ref](float s) {
        T* r = ref.get();
        return r ? r->transform().localRotation() * Quat::Euler(r->RotationRate() * s) : Quat{};
    };
}

// The barrier's pivot turns toward its limit at its speed and stops there.
Quat BarrierAfter(const BarrierOpeningScript& rule, const engine::Object& pivot, float s) {
    // Starts from the angles as they are now; axes the rule does not drive keep theirs.
    Vec3 future = pivot.transform().localEulerAngles();
    const bool driven[3] = {rule.xAxis, rule.yAxis, rule.zAxis};
    const float limit = rule.direction == 1 ? rule.maxAngel : rule.minAngel;
    for (int axis = 0; axis < 3; ++axis) {
        if (!driven[axis]) continue;
        float a = future[axis];
        float next = rule.NextAngle(a, std::fabs(rule.rotationSpeed) * s);
        // Stops a turn at the limit: from 80 with a limit of 90, a step to 110 gives 90. A pivot
        // already past it, at 95, stays at 95, because max(a, limit) is then its own angle.
        if (next > a) next = std::min(next, std::max(a, limit));
        if (next < a) next = std::max(next, std::min(a, limit));
        future[axis] = next;
    }
    return Quat::Euler(future);
}
} // namespace

// Moves the point into the box's own axes, where the nearest point of the box is a plain clamp per
// axis. With half.x 1, a point 2 m out along x is 1 m from the box, so a radius of 1.25 touches.
// The half sizes must not be negative, or the clamp has no valid range.
bool OrientedBox::Touches(const Vec3& point, float radius) const {
    Vec3 local = rotation.Inverse() * (point - centre);
    Vec3 clamped{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                 std::clamp(local.z, -half.z, half.z)};
    return (local - clamped).SqrMagnitude() <= radius * radius;
}

// Either function may be null: without a rotation the mover keeps the one it has, without a travel
// it stays in place.
void HazardForecast::Add(engine::Object& mover, std::function<Quat(float)> rotation,
                         std::function<float(float)> travel) {
    Hazard h;
    h.mover = &mover;
    h.localRotation = std::move(rotation);
    h.travel = std::move(travel);
    const Vec3 origin = mover.transform().position();
    for (auto* box : mover.GetComponentsInChildren<engine::BoxCollider>()) {
        if (box->isTrigger()) continue;
        h.parts.emplace_back(box);
        engine::Bounds b = box->bounds();
        // Turning about the mover keeps each part at its distance, so the farthest extent measured
        // now holds for every later angle.
        h.reach = std::max(h.reach, engine::Distance(b.center, origin) + b.extents.Magnitude());
    }
    if (h.travel) h.reach += std::fabs(h.travel(60)) + 30; // a wall's whole stroke, whichever way
    // A mover without solid parts can hit nothing and is dropped.
    if (!h.parts.empty()) hazards_.push_back(std::move(h));
}

// Rebuilding the list invalidates every Still made before, since those point into hazards_.
void HazardForecast::Find() {
    hazards_.clear();
    for (auto* fan : engine::FindObjectsOfType<FanRotation>())
        Add(fan->object(), Turning(*fan), nullptr);
    for (auto* hammer : engine::FindObjectsOfType<HammerRotation>())
        Add(hammer->object(), Turning(*hammer), nullptr);
    for (auto* spinner : engine::FindObjectsOfType<Spinner>())
        Add(spinner->object(), Turning(*spinner), nullptr);
    for (auto* wall : engine::FindObjectsOfType<SlidingWall>()) {
        engine::Ref<SlidingWall> ref(wall);
        Add(wall->object(), nullptr, [ref](float s) { return ref ? ref->TravelAfter(s, kFrame) : 0.0f; });
    }
    // The moving object here is the pivot, not the object that carries the script; a barrier
    // without a pivot is left out.
    for (auto* barrier : engine::FindObjectsOfType<BarrierOpeningScript>())
        if (engine::Object* pivot = barrier->barrierPivot.get()) {
            engine::Ref<BarrierOpeningScript> ref(barrier);
            engine::Ref<engine::Object> pivotRef(pivot);
            Add(
                *pivot,
                [ref, pivotRef](float s) {
                    return ref && pivotRef ? BarrierAfter(*ref, *pivotRef, s) : Quat{};
                },
                nullptr);
        }
}

// Compares the mover's distance from the stretch with its reach plus 2.75 m for the car, without
// looking at parts or time.
bool HazardForecast::Near(const Vec3& from, const Vec3& to) const {
    for (const Hazard& h : hazards_)
        if (engine::Object* mover = h.mover.get())
            if (SegmentDistance(mover->transform().position(), from, to) <
                h.reach + kCarRadius + kCarHalfLength)
                return true;
    return false;
}

// Takes the scene's transforms once, keeping the boxes in the mover's axes so they can be placed
// at any later moment. The result holds pointers into hazards_ and is meant for use before the
// next Find.
std::vector<HazardForecast::Still> HazardForecast::Freeze(const std::vector<Vec3>& near, float within) const {
    std::vector<Still> out;
    for (const Hazard& h : hazards_) {
        engine::Object* mover = h.mover.get();
        if (!mover) continue;
        engine::Transform& m = mover->transform();
        const Vec3 at = m.position();
        // A single point has no segment to measure, so it is compared directly; two or more go
        // through the loop below.
        bool close = near.size() == 1 && engine::Distance(at, near[0]) < h.reach + within;
        for (size_t i = 0; i + 1 < near.size() && !close; ++i)
            close = SegmentDistance(at, near[i], near[i + 1]) < h.reach + within;
        if (!close) continue;
        Still still{&h, at, m.forward(), m.parent() ? m.parent()->rotation() : Quat{}, m.rotation(), {}};
        // Undoes the mover's present rotation, leaving offsets and rotations that any future
        // rotation can be multiplied onto.
        const Quat back = still.now.Inverse();
        for (auto& ref : h.parts) {
            engine::BoxCollider* box = ref.get();
            if (!box || !box->enabled()) continue;
            engine::Transform& t = box->transform();
            Vec3 half = Multiply(box->size(), t.lossyScale()) * 0.5f;
            // A mirrored object has a negative scale; the absolute values keep the half sizes
            // valid for the clamp in OrientedBox::Touches.
            still.parts.push_back({back * (t.TransformPoint(box->center()) - at),
                                   back * t.rotation(),
                                   {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)}});
        }
        out.push_back(std::move(still));
    }
    return out;
}

bool HazardForecast::Touches(const std::vector<Still>& hazards, const Vec3& position, const Vec3& heading,
                             float seconds) {
    const Vec3 dir = Vec3{heading.x, 0, heading.z}.Normalized();
    const Vec3 centre = position + Vec3{0, 0.8f, 0};
    // The spheres sit 1.5 m apart with a radius of 1.25 m, so they overlap and cover 2.75 m ahead
    // of and behind the centre. The heading is flattened first, so the car is taken as level.
    const Vec3 spheres[3] = {centre - dir * kCarHalfLength, centre, centre + dir * kCarHalfLength};
    for (const Still& still : hazards) {
        const Hazard& h = *still.hazard;
        // Skips hazards out of range. The position is the one before any shift, as the reach
        // already includes a wall's stroke.
        if (engine::Distance(still.position, centre) > h.reach + kCarRadius + kCarHalfLength) continue;
        // The rule gives a local rotation, so the parent's rotation goes in front to make it a
        // world one.
        const Quat future = h.localRotation ? still.parent * h.localRotation(seconds) : still.now;
        const Vec3 shift = h.travel ? still.forward * h.travel(seconds) : Vec3{};
        for (const Part& part : still.parts) {
            OrientedBox box{still.position + shift + future * part.offset, future * part.rotation, part.half};
            for (const Vec3& s : spheres)
                if (box.Touches(s, kCarRadius)) return true;
        }
    }
    return false;
}

bool HazardForecast::Hits(const Vec3& position, const Vec3& heading, float seconds) const {
    return Touches(Freeze({position}, kCarRadius + kCarHalfLength + 1), position, heading, seconds);
}

namespace {
// The point `s` metres along a polyline and the direction of travel there.
Vec3 Along(const std::vector<Vec3>& route, float s, Vec3* heading) {
    // Legs are measured flat, and the height stays that of the leg's start. With legs of 10 m and
    // 5 m, s = 12 lies 2 m into the second. Legs under a millimetre are skipped, so the heading
    // keeps the caller's value if no leg has a length.
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        Vec3 leg{route[i + 1].x - route[i].x, 0, route[i + 1].z - route[i].z};
        float len = leg.Magnitude();
        if (len < 1e-3f) continue;
        *heading = leg / len;
        // The last leg runs on past its end, since SafeSpeed looks half a car length beyond the
        // route.
        if (s <= len || i + 2 == route.size()) return route[i] + *heading * s;
        s -= len;
    }
    return route.back();
}

float FlatLength(const std::vector<Vec3>& route) {
    float total = 0;
    for (size_t i = 0; i + 1 < route.size(); ++i)
        total += Vec3{route[i + 1].x - route[i].x, 0, route[i + 1].z - route[i].z}.Magnitude();
    return total;
}
} // namespace

// Drives two cars along the route in steps of 0.05 s, one gaining 2.625 m/s^2 and one 4.375, and
// returns the shorter distance at which either touches a hazard.
float HazardForecast::FirstHit(const std::vector<Still>& hazards, const std::vector<Vec3>& route,
                               float length, float speed, float cruise) {
    // For a car a little quicker and a little slower than planned: the gap must hold for both.
    float hitAt = -1;
    for (float gain : {0.75f, 1.25f}) {
        const float dt = 0.05f;
        float s = 0, v = speed;
        for (float t = 0; t <= kLookAhead && s <= length; t += dt) {
            Vec3 heading{0, 0, 1};
            Vec3 at = Along(route, s, &heading);
            if (Touches(hazards, at, heading, t)) {
                hitAt = hitAt < 0 ? s : std::min(hitAt, s);
                break;
            }
            // A car already above cruise holds its speed here rather than being slowed by the cap.
            v = std::min(v + kAcceleration * gain * dt, std::max(cruise, speed));
            s += v * dt;
        }
    }
    return hitAt;
}

// Tests one fixed spot every tenth of a second, with time counted from now.
bool HazardForecast::SafeToStand(const std::vector<Still>& hazards, const std::vector<Vec3>& route,
                                 float at) {
    Vec3 heading{0, 0, 1};
    Vec3 spot = Along(route, at, &heading);
    for (float t = 0; t <= kStandFor; t += 0.1f)
        if (Touches(hazards, spot, heading, t)) return false;
    return true;
}

// Answers cruise early when there is nothing to avoid. For speed 7, cruise 14 and a hit at 12 m,
// hard braking needs 3.5 m, so stopping is possible; if the spot at 11 m is out of reach, the
// answer is sqrt(2 * 5 * 10.5), about 10.2 m/s.
float HazardForecast::SafeSpeed(const std::vector<Vec3>& route, float speed, float cruise) const {
    if (hazards_.empty() || route.size() < 2) return cruise;
    speed = std::max(speed, 0.0f);
    // Looks no farther than cruise covers in the look-ahead time, plus the car's front half.
    const float length = std::min(FlatLength(route), cruise * kLookAhead) + kCarHalfLength;
    const std::vector<Still> near = Freeze(route, kCarRadius + kCarHalfLength + 1);
    if (near.empty()) return cruise;
    const float hitAt = FirstHit(near, route, length, speed, cruise);
    if (hitAt < 0) return cruise;
    const float stopping = speed * speed / (2 * kFullBraking);
    if (stopping > hitAt - 1) return cruise; // too late to stop even braking hard: through at speed
    // Wait where the hazard cannot reach the car, the nearest such spot short of the hit.
    for (float stand = hitAt - 1; stand >= 0; stand -= 1.0f)
        if (SafeToStand(near, route, stand)) {
            // Half a metre is held back from the spot, and the rest gives the highest speed from
            // which planned braking still stops in time. With no room left the car waits where it
            // is.
            const float room = stand - 0.5f;
            return room <= 0 ? 0.0f : std::min(cruise, std::sqrt(2 * kBraking * room));
        }
    return cruise; // already inside its reach: better through than standing in it
}

} // namespace game
