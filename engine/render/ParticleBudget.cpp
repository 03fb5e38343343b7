/*
 * Applies maxParticles to the shared particle budget on waking and restores the default when
 * destroyed.
 */
#include "engine/render/ParticleBudget.h"

namespace engine {

void ParticleBudget::Awake() {
    ParticleSystem::SetBudget(maxParticles);
}

void ParticleBudget::OnDestroy() {
    ParticleSystem::SetBudget(ParticleSystem::kDefaultBudget);
}

} // namespace engine
