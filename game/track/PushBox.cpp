#include "game/track/PushBox.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void SpingBox::Register(engine::TypeBuilder<SpingBox>& t) {
    t.field("thrust", &SpingBox::thrust);
}

void SpingBox::OnTriggerEnter(engine::Collider& other) {
    auto* body = other.object().root()->GetComponent<engine::Rigidbody>();
    if (!body) return;
    body->AddForce(transform().forward() * -thrust, engine::ForceMode::Force);
}

} // namespace game
