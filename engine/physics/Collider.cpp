/*
 * Ties a collider's life to the physics world of its scene: enabling adds it, disabling or
 * destroying removes it, and changes to its shape are reported while it is in a world. The world_
 * pointer decides whether there is anything to tell, so setters also work on a collider that has
 * not joined one.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (Scene* s = object().scene()) s->Extension<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& c) {
    center_ = c;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world_) world_->ColliderChanged(*this);
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    Quat q = t.rotation();
    Vec3 scale = t.lossyScale();
    // The centre is scaled first and then rotated, because it is given in the object's local axes.
    return ShapeBounds(t.position() + q * Scale(center_, scale), q, scale);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Object* o = &object(); o; o = o->parent())
        for (auto* rb : o->GetComponents<Rigidbody>())
            if (rb->slot()) return rb;
    return nullptr;
}

Object& Collision::gameObject() const {
    return collider->object();
}

Transform& Collision::transform() const {
    return rigidbody ? rigidbody->transform() : collider->transform();
}

} // namespace engine
