#pragma once
// The scene's particles as a whole: the budget of live particles that every emitter shares, and the
// draw batches a view gets (one instanced draw per blend mode and shape, whatever the number of
// emitters). When an emitter wants a particle and the scene is at its budget, the particle of the
// lowest priority that is furthest through its life is dropped to make room; a new particle of
// lower priority than everything alive is not emitted.
#include "engine/render/RenderDevice.h"

#include <vector>

namespace engine {

class ParticleEmitter;

class ParticleSystem {
public:
    static constexpr int kDefaultBudget = 400;
    static int budget();
    static void SetBudget(int maxParticles);
    // Live particles of every enabled emitter.
    static int LiveCount();
    // Whether `asking` may add one particle now (after dropping another one if need be).
    static bool MakeRoom(const ParticleEmitter& asking);
    // The batches of every enabled emitter's particles, see-through ones sorted far to near.
    static void Collect(const Vec3& cameraPosition, std::vector<ParticleBatch>& batches);
};

} // namespace engine
