#include "engine/physics/PhysicsSystem.h"

namespace engine {

void PhysicsSystem::PhysicsStep(float dt) {
    PhysicsWorld* worlds[] = {engine_.activeScene().FindExtension<PhysicsWorld>(),
                              engine_.persistentScene().FindExtension<PhysicsWorld>()};
    for (PhysicsWorld* w : worlds) {
        if (!w) continue;
        w->SetGravity(gravity_);
        w->Step(dt);
    }
    // Callbacks after every world has stepped, so that they see one consistent state.
    for (PhysicsWorld* w : worlds)
        if (w) w->DeliverEvents();
}

void PhysicsSystem::SceneActivated(Scene& scene) {
    scene.Extension<PhysicsWorld>().SetGravity(gravity_);
}

void InstallPhysics(Engine& engine) {
    if (!engine.System<PhysicsSystem>()) engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
}

} // namespace engine
