#pragma once
// Where the solid parts of the moving hazards of the running scene (fans, hammers, spinners,
// sliding walls, swinging barriers) will be a few seconds from now, worked out from their own
// motion rules. The autopilot asks it whether a car driving on along its line would be hit, so it
// can wait for a hazard's gap instead of driving into it.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class Object;
class BoxCollider;
} // namespace engine

namespace game {

struct OrientedBox {
    engine::Vec3 centre;
    engine::Quat rotation;
    engine::Vec3 half;
    // Whether a sphere touches the box.
    bool Touches(const engine::Vec3& point, float radius) const;
};

class HazardForecast {
public:
    // Looks the scene over again for hazards (the autopilot does so once per level).
    void Find();
    bool empty() const { return hazards_.empty(); }
    int count() const { return int(hazards_.size()); }

    // Whether a car at `position` facing `heading` touches a hazard's solid part `seconds` from now.
    bool Hits(const engine::Vec3& position, const engine::Vec3& heading, float seconds) const;
    // Whether any hazard could reach the stretch from `from` to `to` (a cheap first look).
    bool Near(const engine::Vec3& from, const engine::Vec3& to) const;

    // The speed a car going `speed` along `route` (its position first, then the points it drives
    // to in turn) may drive at so as not to meet a hazard: `cruise` while the way is clear (or the
    // car can no longer stop short of it), less to stop where the hazard cannot reach it before a
    // gap the car would miss, and 0 to wait where it is. A car faster than the answer should brake
    // hard.
    float SafeSpeed(const std::vector<engine::Vec3>& route, float speed, float cruise) const;
    static constexpr float kAcceleration = 3.5f; // m/s^2 a car gains from a standstill, as planned
    static constexpr float kBraking = 5.0f;      // m/s^2 it plans to stop with
    static constexpr float kFullBraking = 7.0f;  // m/s^2 it stops with braking hard
    static constexpr float kLookAhead = 4.0f;    // s
    static constexpr float kStandFor = 6.0f;     // s a waiting car must be out of every hazard's reach

    // The car as the forecast sees it: spheres along its length.
    static constexpr float kCarRadius = 1.25f;
    static constexpr float kCarHalfLength = 1.5f;

private:
    struct Hazard {
        engine::Ref<engine::Object> mover; // the object whose motion the rule gives
        std::vector<engine::Ref<engine::BoxCollider>> parts;
        // The mover's local rotation and its travel along its own forward axis, `seconds` from now.
        std::function<engine::Quat(float)> localRotation;
        std::function<float(float)> travel;
        float reach = 0; // how far from the mover any part can get
    };
    void Add(engine::Object& mover, std::function<engine::Quat(float)> rotation,
             std::function<float(float)> travel);
    // A hazard as it stands now, its solid parts relative to its mover, to be turned and shifted.
    struct Part {
        engine::Vec3 offset;   // from the mover, in the mover's axes
        engine::Quat rotation; // relative to the mover
        engine::Vec3 half;
    };
    struct Still {
        const Hazard* hazard;
        engine::Vec3 position, forward;
        engine::Quat parent, now;
        std::vector<Part> parts;
    };
    // The hazards that could reach within `within` of the polyline `near`, as they stand.
    std::vector<Still> Freeze(const std::vector<engine::Vec3>& near, float within) const;
    static bool Touches(const std::vector<Still>& hazards, const engine::Vec3& position,
                        const engine::Vec3& heading, float seconds);
    // Where driving on from a standstill or at `speed` would first meet a hazard; -1 for never.
    static float FirstHit(const std::vector<Still>& hazards, const std::vector<engine::Vec3>& route,
                          float length, float speed, float cruise);
    // Whether a car standing `at` metres along the route stays untouched for kStandFor seconds.
    static bool SafeToStand(const std::vector<Still>& hazards, const std::vector<engine::Vec3>& route,
                            float at);

    std::vector<Hazard> hazards_;
};

} // namespace game
