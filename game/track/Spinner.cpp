/*
 * Turns its object every frame by a rate scaled with the frame's seconds, so the speed does not
 * depend on the frame rate.
 */
#include "game/track/Spinner.h"

#include "engine/core/Engine.h"

namespace game {

void Spinner::Register(engine::TypeBuilder<Spinner>& t) {
    t.field("speed", &Spinner::speed).field("rotation_", &Spinner::rotation_);
}

void Spinner::Update() {
    transform().Rotate(RotationRate() * engine::Time::deltaTime());
}

} // namespace game
