#pragma once
// The root object of whatever a collider belongs to: the top of its body's hierarchy (or of the
// collider's own object when it has no body), where the game's tags ("Car", "Player") sit.
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

inline engine::Object& ColliderRoot(const engine::Collider& collider) {
    engine::Rigidbody* body = collider.attachedRigidbody();
    engine::Object& owner = body ? body->object() : collider.object();
    return *owner.root();
}

} // namespace game
