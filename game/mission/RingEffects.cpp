/*
 * Drives a ring's look through its renderer's material. Start stores the resting glow once, and
 * Update works the pulse out from that stored value each frame while a tag on the ring or its root
 * marks it as next. The ring named "0" hides its renderer and leaves a detached child in the scene
 * instead, if it has that child. Burst reads the ring's place and colour at the moment of the
 * call.
 */
#include "game/mission/RingEffects.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "game/common/Tags.h"

#include <cmath>

namespace game {

void RingEffects::Register(engine::TypeBuilder<RingEffects>& t) {
    t.field("burst", &RingEffects::burst)
        .field("pulseRate", &RingEffects::pulseRate)
        .field("pulseGlow", &RingEffects::pulseGlow)
        .field("startLook", &RingEffects::startLook);
}

void RingEffects::Start() {
    if (auto* r = GetComponent<engine::MeshRenderer>()) baseGlow_ = r->sharedMaterial().glow;
    if (object().name == "0") ShowStartLook();
}

// The start look leaves the ring copy for the scene, so it stays when the copy goes with the pass.
void RingEffects::ShowStartLook() {
    engine::Object* look = startLook.empty() ? nullptr : object().root()->FindChild(startLook);
    if (!look) return;
    if (auto* r = GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
    look->SetParent(nullptr, true);
    look->SetActive(true);
}

bool RingEffects::IsNext() const {
    return object().CompareTag(tags::Ring) || object().root()->CompareTag(tags::Ring);
}

float RingEffects::glow() const {
    auto* r = GetComponent<engine::MeshRenderer>();
    return r ? r->sharedMaterial().glow : 0.0f;
}

void RingEffects::Update() {
    if (!IsNext()) return;
    auto* r = GetComponent<engine::MeshRenderer>();
    if (!r) return;
    phase_ += engine::Time::deltaTime() * pulseRate;
    // Keeps only the fraction, so the phase stays in 0 to 1 and loses no precision in a long
    // level: 1.1 becomes 0.1.
    phase_ -= std::floor(phase_);
    float wave = 0.5f - 0.5f * std::cos(phase_ * 2 * engine::kPi);
    // Scales the stored base and not the current glow, which would grow every frame. With a base
    // of 2 and `pulseGlow` 0.8 the glow swings between 2 and 3.6.
    r->material().glow = baseGlow_ * (1 + pulseGlow * wave);
}

void RingEffects::Burst() {
    if (burst.empty()) return;
    engine::Object* fx = engine::Resources::InstantiatePrefab(burst);
    if (!fx) return;
    fx->transform().SetPositionAndRotation(transform().position(), transform().rotation());
    engine::Color tint = engine::Color::White();
    if (auto* r = GetComponent<engine::MeshRenderer>()) tint = r->sharedMaterial().color;
    for (auto* e : fx->GetComponentsInChildren<engine::ParticleEmitter>()) {
        // The emitter keeps its own alpha, so the prefab still decides how opaque its particles
        // start.
        e->colorStart = {tint.r, tint.g, tint.b, e->colorStart.a};
    }
    engine::Log::Infof("ring burst: ring {}", object().name);
}

} // namespace game
