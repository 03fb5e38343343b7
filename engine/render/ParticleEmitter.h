#pragma once
// Emits particles into the world: smoke, dust, sparks, flames, bursts. Particles live in world space
// (they stay where they were emitted when the emitter moves on), fly from their start speed under
// gravity and drag, and grow and change colour over their life. Each frame the emitter steps its
// particles by the frame delta and emits `rate` per second while `emitting`; game code can also
// emit bursts (Emit) or emit from other places (EmitAt, e.g. a wheel's contact point). Random
// choices come from the emitter's own generator, started from `seed`, so the same frames give the
// same particles. Every scene has a budget of live particles (ParticleBudget); emitters share it.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/EnabledList.h"
#include "engine/render/RenderDevice.h"

#include <cstdint>
#include <vector>

namespace engine {

struct Particle {
    Vec3 position, velocity;
    float age = 0, lifetime = 1;
    float size = 1;               // times the size over life
    float rotation = 0, spin = 0; // radians, radians per second
};

class ParticleEmitter : public Component {
public:
    bool emitting = true;                      // emits `rate` per second from its own position
    float rate = 10;                           // particles per second
    float lifetimeMin = 1, lifetimeMax = 1.5f; // seconds
    float speedMin = 1, speedMax = 2;          // m/s along the emitter's forward axis
    float spread = 15;                         // degrees: half angle of the cone around it
    float radius = 0;                          // m: particles start anywhere in a ball this size
    float ringRadius = 0;      // m: > 0 starts them on a circle in the emitter's x-y plane, flying outward
    Vec3 gravity;              // m/s^2 on every particle (smoke rises: y > 0)
    float drag = 0;            // 1/s: share of the speed lost per second
    float inheritVelocity = 0; // share of the emitter's own velocity given along
    float sizeStart = 0.5f, sizeEnd = 1;                // m across, over the life
    float sizeRandom = 0.2f;                            // +- share of the size each particle varies by
    Color colorStart{1, 1, 1, 1}, colorEnd{1, 1, 1, 0}; // sRGB, over the life
    float fadeIn = 0.1f;                                // share of the life over which a particle fades in
    float spin = 0;                                     // degrees per second, at most, either way
    float stretch = 0;    // s: drawn as long as it flies in this time (sparks); 0 square
    float brightness = 1; // light of its own: above 1 glows white-hot through the tone curve
    ParticleBlend blend = ParticleBlend::Alpha;
    ParticleShape shape = ParticleShape::Puff;
    int priority = 0; // when the scene is over budget, lower priorities are dropped first
    int seed = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Emits from the emitter's position and axis.
    void Emit(int count);
    // Emits from `position`, each particle with `baseVelocity` added to its start velocity.
    void EmitAt(const Vec3& position, const Vec3& baseVelocity, int count);
    // Steps the particles by dt and emits what `rate` calls for (Update does this by the frame delta).
    void Simulate(float dt);
    void Clear() { particles_.clear(); }

    const std::vector<Particle>& particles() const { return particles_; }
    int liveCount() const { return int(particles_.size()); }
    // What a particle looks like now: size and colour over its life.
    ParticleInstance Look(const Particle& p) const;
    // Drops the particle at `index` (the budget makes room).
    void Drop(size_t index);

    static const std::vector<ParticleEmitter*>& All() { return list().items(); }
    static void Register(TypeBuilder<ParticleEmitter>& t);

private:
    static EnabledList<ParticleEmitter>& list();
    float NextRandom(); // 0..1
    float RandomRange(float a, float b) { return a + (b - a) * NextRandom(); }
    Vec3 RandomDirection(const Vec3& forward, const Vec3& right, const Vec3& up);
    void Spawn(const Vec3& position, const Vec3& baseVelocity);

    std::vector<Particle> particles_;
    uint32_t random_ = 0;
    bool seeded_ = false;
    float pending_ = 0; // particles owed by the rate, carried between frames
    Vec3 lastPosition_;
    bool hasLastPosition_ = false;
};

} // namespace engine
