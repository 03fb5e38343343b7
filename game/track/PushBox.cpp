/*
 * Looks for a Rigidbody on the root of whatever enters and applies the force there once per entry;
 * without one, nothing happens.
 */
#include "game/track/PushBox.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void PushBox::Register(engine::TypeBuilder<PushBox>& t) {
    t.field("thrust", &PushBox::thrust);
}

void PushBox::OnTriggerEnter(engine::Collider& other) {
    auto* body = other.object().root()->GetComponent<engine::Rigidbody>();
    if (!body) return;
    body->AddForce(transform().forward() * -thrust, engine::ForceMode::Force);
}

} // namespace game
