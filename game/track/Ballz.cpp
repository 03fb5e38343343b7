/*
 * Start looks up the Rigidbody on the same object, and each physics step pushes it along the
 * current up axis, so the push turns with the object; without a body nothing happens.
 */
#include "game/track/Ballz.h"

#include "engine/physics/Rigidbody.h"

namespace game {

void Ballz::Register(engine::TypeBuilder<Ballz>& t) {
    t.field("thrust", &Ballz::thrust);
}

void Ballz::Start() {
    rb = GetComponent<engine::Rigidbody>();
}

void Ballz::FixedUpdate() {
    if (engine::Rigidbody* body = rb.get())
        body->AddForce(transform().up() * thrust, engine::ForceMode::Force);
}

} // namespace game
