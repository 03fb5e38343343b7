/*
 * Registers the speed and, on each update, turns the object in proportion to game time.
 */
#include "game/track/HammerRotation.h"

#include "engine/core/Engine.h"

namespace game {

void HammerRotation::Register(engine::TypeBuilder<HammerRotation>& t) {
    t.field("speed", &HammerRotation::speed);
}

void HammerRotation::Update() {
    transform().Rotate(RotationRate() * engine::Time::deltaTime());
}

} // namespace game
