#include "game/track/SphereBall.h"

#include "engine/core/Engine.h"
#include "game/common/Tags.h"

namespace game {

void SphereBall::Register(engine::TypeBuilder<SphereBall>& t) {
    t.field("destoryDistance", &SphereBall::destoryDistance);
}

void SphereBall::Start() {
    car = engine::FindWithTag(tags::Car);
}

void SphereBall::FixedUpdate() {
    // The spawner creates the car in the level's first frame, possibly after this ball started.
    if (!car) car = engine::FindWithTag(tags::Car);
    engine::Object* player = car.get();
    if (!player) return;
    if (player->transform().position().y > transform().position().y - destoryDistance)
        engine::Destroy(&object());
}

} // namespace game
