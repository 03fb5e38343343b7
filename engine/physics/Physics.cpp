/*
 * Forwards gravity to the physics system of the current engine, and rays to the worlds of the
 * active and persistent scenes, keeping no state of its own. Without an engine, gravity reads as
 * the default, setting it does nothing and a ray finds nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
PhysicsSystem* System() {
    Engine* e = Engine::TryCurrent();
    return e ? e->System<PhysicsSystem>() : nullptr;
}
} // namespace

Vec3 Physics::gravity() {
    PhysicsSystem* s = System();
    return s ? s->gravity() : kDefaultGravity;
}

void Physics::SetGravity(const Vec3& g) {
    if (PhysicsSystem* s = System()) s->SetGravity(g);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                      QueryTriggers triggers) {
    Engine* e = Engine::TryCurrent();
    if (!e) return false;
    PhysicsWorld* worlds[] = {e->activeScene().FindExtension<PhysicsWorld>(),
                              e->persistentScene().FindExtension<PhysicsWorld>()};
    bool found = false;
    RaycastHit best;
    for (PhysicsWorld* w : worlds) {
        RaycastHit h;
        if (!w || !w->Raycast(origin, direction, maxDistance, &h, triggers)) continue;
        // Both worlds cast the same ray, so distances compare directly; on a tie the active
        // scene's hit stays.
        if (!found || h.distance < best.distance) best = h;
        found = true;
    }
    if (found && hit) *hit = best;
    return found;
}

} // namespace engine
