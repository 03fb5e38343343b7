#pragma once
// The most particles a scene keeps alive at once, shared by all its emitters. Placed once in a
// scene (or a prefab it uses); without one the scene gets ParticleSystem::kDefaultBudget.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

class ParticleBudget : public Component {
public:
    int maxParticles = ParticleSystem::kDefaultBudget;

    void Awake() override;
    void OnDestroy() override;

    static void Register(TypeBuilder<ParticleBudget>& t) {
        t.field("maxParticles", &ParticleBudget::maxParticles);
    }
};

} // namespace engine
