#pragma once
// On every car: a hard hit of the body (closing speed at least `minSpeed`, the underside's landings
// left out, as the car's own crash rule does) throws sparks from the contact point, away from what
// was hit, more the harder the hit, and plays the car's crash sound (the audio source on the child
// `crashSound`, when the car has one).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/ParticleEmitter.h"

#include <string>

namespace engine {
struct Collision;
}

namespace game {

class CrashSparks : public engine::Component {
public:
    engine::Ref<engine::ParticleEmitter> sparks;
    float minSpeed = 7;        // m/s of closing speed
    int sparksAtMinSpeed = 14; // particles thrown at minSpeed
    float sparksPerSpeed = 3;  // more per m/s above it
    int mostSparks = 70;
    std::string crashSound = "Sounds/Crash";

    // The sparks a hit at this closing speed throws (0 below minSpeed).
    int SparksFor(float closingSpeed) const;
    void OnCollisionEnter(engine::Collision& c) override;
    int crashes() const { return crashes_; }

    static void Register(engine::TypeBuilder<CrashSparks>& t);

private:
    int crashes_ = 0;
};

} // namespace game
