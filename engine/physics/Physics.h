#pragma once
// World-wide physics settings and queries as game code uses them: gravity and raycasts.
#include "engine/physics/PhysicsWorld.h"

#include <limits>

namespace engine {

class Engine;

class Physics {
public:
    static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

    // Gravity of every scene's world; a change takes effect from the next physics step.
    static Vec3 gravity();
    static void SetGravity(const Vec3& g);

    // Nearest collider along the ray in the loaded scenes.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance) {
        return Raycast(origin, direction, nullptr, maxDistance);
    }
};

// Hooks physics into the engine's frame: one simulation per physics step of every loaded scene.
void InstallPhysics(Engine& engine);

} // namespace engine
