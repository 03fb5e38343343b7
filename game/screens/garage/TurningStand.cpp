/*
 * Turns the stand by rate times frame time, equally fast at any frame rate.
 */
#include "game/screens/garage/TurningStand.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

void TurningStand::Update() {
    transform().Rotate({0, degreesPerSecond * engine::Time::unscaledDeltaTime(), 0});
}

} // namespace game
