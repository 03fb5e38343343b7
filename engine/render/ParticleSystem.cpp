/*
 * Holds the one particle budget and applies it across all enabled emitters, one spawn at a time.
 * MakeRoom counts the living, and at the limit has FindVictim scan every particle for the one to
 * drop. Collect turns the same emitters' particles into draw batches for one camera position.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/ParticleEmitter.h"

#include <algorithm>

namespace engine {

namespace {
int sceneBudget = ParticleSystem::kDefaultBudget;

// The emitter stays null when nothing is alive. The index holds only until that emitter's
// particles change.
struct Victim {
    ParticleEmitter* emitter = nullptr;
    size_t index = 0;
    int priority = 0;
    float lifeUsed = -1;
};

// The particle to drop first: lowest priority, then the one furthest through its life.
Victim FindVictim() {
    Victim v;
    for (ParticleEmitter* e : ParticleEmitter::All()) {
        const auto& ps = e->particles();
        for (size_t i = 0; i < ps.size(); ++i) {
            float used = ps[i].age / std::max(ps[i].lifetime, 1e-4f);
            bool better =
                !v.emitter || e->priority < v.priority || (e->priority == v.priority && used > v.lifeUsed);
            if (better) v = {e, i, e->priority, used};
        }
    }
    return v;
}
} // namespace

int ParticleSystem::budget() {
    return sceneBudget;
}

void ParticleSystem::SetBudget(int maxParticles) {
    sceneBudget = std::max(maxParticles, 0);
}

int ParticleSystem::LiveCount() {
    int n = 0;
    for (ParticleEmitter* e : ParticleEmitter::All())
        n += e->liveCount();
    return n;
}

bool ParticleSystem::MakeRoom(const ParticleEmitter& asking) {
    if (sceneBudget <= 0) return false;
    if (LiveCount() < sceneBudget) return true;
    Victim v = FindVictim();
    // Equal priority gives way, so a full scene keeps replacing its most worn particles; only a
    // strictly higher priority refuses.
    if (!v.emitter || v.priority > asking.priority) return false;
    // Drops just one, so after the budget is lowered the count shrinks as particles expire, not at
    // once.
    v.emitter->Drop(v.index);
    return true;
}

void ParticleSystem::Collect(const Vec3& cameraPosition, std::vector<ParticleBatch>& batches) {
    batches.clear();
    // The returned reference is good only until the next call, which may grow the vector.
    auto batchFor = [&](ParticleBlend blend, ParticleShape shape) -> ParticleBatch& {
        for (auto& b : batches)
            if (b.blend == blend && b.shape == shape) return b;
        batches.push_back({blend, shape, {}});
        return batches.back();
    };
    for (ParticleEmitter* e : ParticleEmitter::All()) {
        if (e->particles().empty()) continue;
        ParticleBatch& batch = batchFor(e->blend, e->shape);
        for (const Particle& p : e->particles())
            batch.instances.push_back(e->Look(p));
    }
    for (auto& b : batches) {
        // Additive light sums to the same in any order, so only alpha batches need sorting.
        if (b.blend != ParticleBlend::Alpha) continue;
        auto far = [&](const ParticleInstance& i) { return (i.position - cameraPosition).SqrMagnitude(); };
        std::stable_sort(
            b.instances.begin(), b.instances.end(),
            [&](const ParticleInstance& a, const ParticleInstance& c) { return far(a) > far(c); });
    }
}

} // namespace engine
