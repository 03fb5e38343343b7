/*
 * Goes through the colliders at and below this object once at start, drawing a number for each
 * that decides between destroying its object and adding the delayed movement.
 */
#include "game/track/RandomLevel.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/track/DelayedMoveBox.h"

namespace game {

void RandomLevel::Register(engine::TypeBuilder<RandomLevel>&) {}

void RandomLevel::Start() {
    for (engine::Collider* collider : object().GetComponentsInChildren<engine::Collider>()) {
        engine::Object& box = collider->object();
        if (engine::Random::Range(1, 10) == 5)
            engine::Destroy(&box);
        else
            box.AddComponent<DelayedMoveBox>();
    }
}

} // namespace game
