#include "game/track/BrickBreak.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Tags.h"
#include "game/track/ColliderRoot.h"

namespace game {

void BrickBreak::Register(engine::TypeBuilder<BrickBreak>& t) {
    t.field("breakableRB", &BrickBreak::breakableRB)
        .field("parentObj", &BrickBreak::parentObj)
        .field("isParentRB", &BrickBreak::isParentRB)
        .field("isParentMeshCol", &BrickBreak::isParentMeshCol)
        .op("BreakWall", &BrickBreak::BreakWall);
}

void BrickBreak::Start() {
    if (engine::Object* parent = object().parent()) BB_ = parent->GetComponent<BrickBreak>();
    engine::Object* frame = parentObj.get();
    if (!frame) return;
    if (isParentMeshCol)
        for (auto* collider : frame->GetComponentsInChildren<engine::MeshCollider>(true))
            parentMeshCol.emplace_back(collider);
    if (isParentRB)
        for (auto* body : frame->GetComponentsInChildren<engine::Rigidbody>(true))
            parentRB.emplace_back(body);
}

void BrickBreak::OnTriggerEnter(engine::Collider& other) {
    Touched(other);
}

void BrickBreak::OnCollisionEnter(engine::Collision& collision) {
    if (collision.collider) Touched(*collision.collider);
}

void BrickBreak::Touched(const engine::Collider& other) {
    if (destroyed() || !ColliderRoot(other).CompareTag(tags::Car)) return;
    BrickBreak* wall = BB_.get();
    if (!wall) return; // a brick outside a wall cannot bring anything down
    wall->BreakWall();
    engine::Destroy(this); // each brick fires once
}

void BrickBreak::BreakWall() {
    // The wall's own sound, if it has one, plays when it first comes down.
    if (!released_)
        if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    released_ = true;
    if (isParentMeshCol)
        for (auto& collider : parentMeshCol)
            if (collider) collider->SetTrigger(false);
    if (isParentRB)
        for (auto& body : parentRB)
            if (body) body->SetKinematic(false);
    for (auto& brick : breakableRB) {
        engine::Rigidbody* body = brick.get();
        if (!body) continue;
        body->SetKinematic(false);
        body->WakeUp();
        if (auto* box = body->GetComponent<engine::BoxCollider>()) box->SetTrigger(false);
    }
}

} // namespace game
