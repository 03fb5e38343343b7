#pragma once
// The engine system that steps the physics worlds of the loaded scenes and keeps the world gravity.
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace engine {

class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine) : engine_(engine) {}

    void PhysicsStep(float dt) override;
    void SceneActivated(Scene& scene) override;

    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& g) { gravity_ = g; }

private:
    Engine& engine_;
    Vec3 gravity_ = Physics::kDefaultGravity;
};

} // namespace engine
