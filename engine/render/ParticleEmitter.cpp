/*
 * Simulates particles and emits new ones. Update passes the frame delta to Simulate, which ages
 * and moves the living particles, removes the expired ones and then turns rate into Spawn calls;
 * Emit and EmitAt end in the same Spawn. Spawn first asks ParticleSystem::MakeRoom, which may call
 * Drop on any enabled emitter, this one included, so no reference or index into particles_ may be
 * held across a Spawn. The static list of enabled emitters is what ParticleSystem walks to count,
 * drop and draw.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

EnabledList<ParticleEmitter>& ParticleEmitter::list() {
    static EnabledList<ParticleEmitter> l;
    return l;
}

void ParticleEmitter::Awake() {
    // Any seed gives a working generator (xorshift must not start at zero).
    random_ = uint32_t(seed) * 2654435761u ^ 0x9E3779B9u;
    if (random_ == 0) random_ = 1;
    seeded_ = true;
}

void ParticleEmitter::OnEnable() {
    list().Add(this);
    // Forgets the old position, so an emitter moved while disabled neither lays a trail across the
    // jump nor inherits velocity from it.
    hasLastPosition_ = false;
}

void ParticleEmitter::OnDisable() {
    list().Remove(this);
    particles_.clear();
    pending_ = 0;
}

void ParticleEmitter::Update() {
    Simulate(Time::deltaTime());
}

float ParticleEmitter::NextRandom() {
    // Covers a draw made before Awake has run: with random_ still 0, xorshift would return 0 for
    // ever.
    if (!seeded_) Awake();
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // Keeps the upper 24 bits, which a float holds exactly, so the result can be 0 but stays below
    // 1.
    return float(random_ >> 8) / float(1u << 24);
}

Vec3 ParticleEmitter::RandomDirection(const Vec3& forward, const Vec3& right, const Vec3& up) {
    // Uniform over the cap of the cone around forward.
    float cosMax = std::cos(std::clamp(spread, 0.0f, 180.0f) * kDeg2Rad);
    // Drawing the cosine evenly, rather than the angle, spreads directions evenly over the cap's
    // area: a spread of 60 draws from 0.5 to 1, a spread of 180 from -1 to 1, the whole sphere.
    float cosTheta = RandomRange(cosMax, 1.0f);
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = RandomRange(0, 2 * kPi);
    return forward * cosTheta + (right * std::cos(phi) + up * std::sin(phi)) * sinTheta;
}

void ParticleEmitter::Spawn(const Vec3& position, const Vec3& baseVelocity) {
    // Asked before the first random draw, so a refused particle leaves the generator's sequence
    // where it was.
    if (!ParticleSystem::MakeRoom(*this)) return;
    const Transform& t = transform();
    Particle p;
    p.position = position;
    if (radius > 0) {
        Vec3 offset = RandomDirection(Vec3::Up(), Vec3::Right(), Vec3::Forward());
        if (NextRandom() < 0.5f) offset.y = -offset.y;
        // Volume grows with the cube of the distance, so the cube root keeps the density even: a
        // draw of 0.125 lands at half the radius.
        p.position += offset * (radius * std::cbrt(NextRandom()));
    }
    Vec3 forward = t.forward(), right = t.right(), up = t.up();
    if (ringRadius > 0) {
        // Outward from a point of the circle, the cone around the outward direction.
        float phi = RandomRange(0, 2 * kPi);
        Vec3 out = right * std::cos(phi) + up * std::sin(phi);
        p.position += out * ringRadius;
        // Turns the cone's axes to face out. This needs the old forward, so forward must be
        // overwritten last.
        up = Cross(forward, out);
        right = forward;
        forward = out;
    }
    p.velocity = baseVelocity + RandomDirection(forward, right, up) * RandomRange(speedMin, speedMax);
    // The floor keeps the lifetime above zero, because Look divides the age by it.
    p.lifetime = std::max(RandomRange(lifetimeMin, lifetimeMax), 0.01f);
    // A sizeRandom of 0.2 gives factors from 0.8 to 1.2; the floor stops large values from
    // producing a zero or negative size.
    p.size = std::max(1 + sizeRandom * RandomRange(-1, 1), 0.05f);
    p.rotation = RandomRange(0, 2 * kPi);
    p.spin = RandomRange(-spin, spin) * kDeg2Rad;
    particles_.push_back(p);
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn(transform().position(), Vec3::Zero());
}

void ParticleEmitter::EmitAt(const Vec3& position, const Vec3& baseVelocity, int count) {
    for (int i = 0; i < count; ++i)
        Spawn(position, baseVelocity);
}

void ParticleEmitter::Drop(size_t index) {
    // Erasing keeps the order of the rest but moves later indices down by one; an index past the
    // end is ignored.
    if (index < particles_.size()) particles_.erase(particles_.begin() + std::ptrdiff_t(index));
}

void ParticleEmitter::Simulate(float dt) {
    if (dt > 0) {
        // Clamped at 0 so that strong drag or a long frame stops a particle instead of reversing
        // it. A drag of 2 over 0.1 s keeps 0.8 of the speed.
        float keep = std::max(0.0f, 1 - drag * dt);
        for (Particle& p : particles_) {
            p.age += dt;
            p.velocity = (p.velocity + gravity * dt) * keep;
            p.position += p.velocity * dt;
            p.rotation += p.spin * dt;
        }
        // Expired particles go before new ones spawn, which frees their places in the budget for
        // this step's emission.
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    }
    Vec3 here = transform().position();
    Vec3 from = hasLastPosition_ ? lastPosition_ : here;
    Vec3 ownVelocity = dt > 0 ? (here - from) / dt : Vec3::Zero();
    if (emitting && rate > 0 && dt > 0) {
        // The fraction is carried over so low rates still come out right: a rate of 10 over 0.25 s
        // owes 2.5, so two spawn now and 0.5 waits.
        pending_ += rate * dt;
        int n = int(pending_);
        pending_ -= float(n);
        // Spread over the way the emitter came this frame, so a fast emitter leaves a trail.
        for (int i = 0; i < n; ++i)
            Spawn(Lerp(from, here, float(i + 1) / float(n)), ownVelocity * inheritVelocity);
    }
    // Recorded even while not emitting, so switching emission back on trails over the last step
    // only.
    lastPosition_ = here;
    hasLastPosition_ = true;
}

ParticleInstance ParticleEmitter::Look(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    ParticleInstance i;
    i.position = p.position;
    i.size = mathf::Lerp(sizeStart, sizeEnd, t) * p.size;
    auto mix = [&](float a, float b) { return a + (b - a) * t; };
    // With a fadeIn of 0.1, full alpha is reached at a tenth of the life; 0 skips the division.
    float fade = fadeIn > 0 ? std::min(t / fadeIn, 1.0f) : 1.0f;
    i.color = {mix(colorStart.r, colorEnd.r) * brightness, mix(colorStart.g, colorEnd.g) * brightness,
               mix(colorStart.b, colorEnd.b) * brightness,
               std::clamp(mix(colorStart.a, colorEnd.a) * fade, 0.0f, 1.0f)};
    i.stretch = p.velocity * stretch;
    i.rotation = p.rotation;
    return i;
}

void ParticleEmitter::Register(TypeBuilder<ParticleEmitter>& t) {
    t.field("emitting", &ParticleEmitter::emitting)
        .field("rate", &ParticleEmitter::rate)
        .field("lifetimeMin", &ParticleEmitter::lifetimeMin)
        .field("lifetimeMax", &ParticleEmitter::lifetimeMax)
        .field("speedMin", &ParticleEmitter::speedMin)
        .field("speedMax", &ParticleEmitter::speedMax)
        .field("spread", &ParticleEmitter::spread)
        .field("radius", &ParticleEmitter::radius)
        .field("ringRadius", &ParticleEmitter::ringRadius)
        .field("gravity", &ParticleEmitter::gravity)
        .field("drag", &ParticleEmitter::drag)
        .field("inheritVelocity", &ParticleEmitter::inheritVelocity)
        .field("sizeStart", &ParticleEmitter::sizeStart)
        .field("sizeEnd", &ParticleEmitter::sizeEnd)
        .field("sizeRandom", &ParticleEmitter::sizeRandom)
        .field("colorStart", &ParticleEmitter::colorStart)
        .field("colorEnd", &ParticleEmitter::colorEnd)
        .field("fadeIn", &ParticleEmitter::fadeIn)
        .field("spin", &ParticleEmitter::spin)
        .field("stretch", &ParticleEmitter::stretch)
        .field("brightness", &ParticleEmitter::brightness)
        .field("blend", &ParticleEmitter::blend)
        .field("shape", &ParticleEmitter::shape)
        .field("priority", &ParticleEmitter::priority)
        .field("seed", &ParticleEmitter::seed)
        .op("Emit", &ParticleEmitter::Emit)
        .op("Clear", &ParticleEmitter::Clear);
}

} // namespace engine
