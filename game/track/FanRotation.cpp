/*
 * Registers the speed with the type builder and turns the object by elapsed game time.
 */
#include "game/track/FanRotation.h"

#include "engine/core/Engine.h"

namespace game {

void FanRotation::Register(engine::TypeBuilder<FanRotation>& t) {
    t.field("speed", &FanRotation::speed);
}

void FanRotation::Update() {
    transform().Rotate(RotationRate() * engine::Time::deltaTime());
}

} // namespace game
