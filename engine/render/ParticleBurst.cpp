/*
 * Emits once in Start across the object's whole subtree, then polls the live total in Update and
 * destroys the object when it reaches zero.
 */
#include "engine/render/ParticleBurst.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {

namespace {
template <class F> void EachEmitter(Object& o, F&& f) {
    for (auto& c : o.components())
        if (auto* e = dynamic_cast<ParticleEmitter*>(c.get()); e && e->isActiveAndEnabled()) f(*e);
    for (int i = 0; i < o.transform().childCount(); ++i)
        EachEmitter(o.transform().GetChild(i)->object(), f);
}
} // namespace

void ParticleBurst::Start() {
    EachEmitter(object(), [&](ParticleEmitter& e) { e.Emit(count); });
    started_ = true;
}

void ParticleBurst::Update() {
    // An Update that ran before Start could count zero particles and destroy the object before it
    // emitted.
    if (!started_) return;
    int live = 0;
    EachEmitter(object(), [&](ParticleEmitter& e) { live += e.liveCount(); });
    if (live == 0) Destroy(&object());
}

} // namespace engine
