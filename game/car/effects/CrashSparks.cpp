/*
 * Turns a collision into one burst of sparks and one crash sound. Only the first contact is
 * judged: its normal rules out landings, and the closing speed along it sets the particle count,
 * which also decides whether anything happens at all.
 */
#include "game/car/effects/CrashSparks.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Contacts whose normal points this close to the car's up are its underside landing on the wheels.
constexpr float kUndersideCos = 0.7f;
} // namespace

void CrashSparks::Register(engine::TypeBuilder<CrashSparks>& t) {
    t.field("sparks", &CrashSparks::sparks)
        .field("minSpeed", &CrashSparks::minSpeed)
        .field("sparksAtMinSpeed", &CrashSparks::sparksAtMinSpeed)
        .field("sparksPerSpeed", &CrashSparks::sparksPerSpeed)
        .field("mostSparks", &CrashSparks::mostSparks)
        .field("crashSound", &CrashSparks::crashSound);
}

// With the default fields 10 m/s gives 14 + 3 * 3 = 23 sparks, and the cap of 70 is reached just
// under 26 m/s. The fraction is cut off.
int CrashSparks::SparksFor(float closingSpeed) const {
    if (closingSpeed < minSpeed) return 0;
    int n = sparksAtMinSpeed + int((closingSpeed - minSpeed) * sparksPerSpeed);
    return std::min(n, mostSparks);
}

void CrashSparks::OnCollisionEnter(engine::Collision& c) {
    if (c.contacts.empty()) return;
    const auto& contact = c.contacts.front();
    float closing = engine::Dot(c.relativeVelocity, contact.normal);
    // The limit of 0.7 is a normal within about 45 degrees of the car's up.
    if (engine::Dot(contact.normal, transform().up()) > kUndersideCos) return;
    int n = SparksFor(closing);
    // Leaves before the counter, so crashes() counts only hits that threw sparks.
    if (n == 0) return;
    ++crashes_;
    engine::Log::Infof("crash sparks: {} at {:.1f} m/s", n, closing);
    if (sparks) {
        // Thrown back off what was hit, fanned by the emitter's spread.
        sparks->transform().SetRotation(engine::Quat::LookRotation(contact.normal));
        sparks->EmitAt(contact.point, engine::Vec3::Zero(), n);
    }
    if (engine::Transform* sound = transform().Find(crashSound))
        if (auto* audio = sound->object().GetComponent<engine::AudioSource>()) audio->Play();
}

} // namespace game
