/*
 * Start schedules Drop as a repeating call, and each Drop picks a point and places one copy there.
 */
#include "game/track/CreateRandomObj.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace game {

void CreateRandomObj::Register(engine::TypeBuilder<CreateRandomObj>& t) {
    t.field("pos_", &CreateRandomObj::pos_)
        .field("Obj_", &CreateRandomObj::Obj_)
        .field("delay_", &CreateRandomObj::delay_);
}

void CreateRandomObj::Start() {
    InvokeRepeating([this] { Drop(); }, kFirstDrop, delay_, "Drop");
}

void CreateRandomObj::Drop() {
    engine::Object* original = Obj_.get();
    // Tested at every drop, so an original that is gone by then just skips that drop.
    if (pos_.size() < 2 || !original) return;
    const engine::Vec3 &a = pos_[0], &b = pos_[1];
    engine::Vec3 at{engine::Random::Range(a.x, b.x), engine::Random::Range(a.y, b.y),
                    engine::Random::Range(a.z, b.z)};
    // Activated explicitly, so an inactive Obj_ can serve as the template.
    if (engine::Object* copy = engine::Instantiate(*original, at, transform().rotation()))
        copy->SetActive(true);
}

} // namespace game
