/*
 * Keeps only the local pose and derives the world pose on demand by walking up the parents, so no
 * cached value can go stale. The hierarchy itself lives in Object, and the navigation methods
 * translate between objects and their transforms. World setters convert into the parent's space
 * and end in the local setters, which also raise the version counter.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace engine {

Transform* Transform::parent() const {
    Object* p = object_->parent();
    return p ? &p->transform() : nullptr;
}

Transform& Transform::root() {
    return object_->root()->transform();
}

int Transform::childCount() const {
    return object_->childCount();
}

Transform* Transform::GetChild(int index) const {
    Object* c = object_->GetChild(index);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    Object* o = object_->FindChild(path);
    return o ? &o->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return object_->GetSiblingIndex();
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    object_->SetParent(p ? &p->object() : nullptr, worldPositionStays);
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(const Quat& q) {
    // Kept at unit length so that repeated multiplications do not let it drift.
    localRotation_ = q.Normalized();
    Touch();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Touch();
}

// The parent's TransformPoint asks for its position, rotation and scale, and each of these climbs
// to the root again, so deep hierarchies make this call costly.
Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

// The parent's rotation stands on the left, so the local rotation applies first.
Quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

// Multiplies scales axis by axis and ignores the rotations between levels, so it is only
// approximate for a rotated child under a non-uniform scale.
Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vec3& world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quat& world) {
    Transform* p = parent();
    SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return position() + rotation() * Scale(lossyScale(), local);
}

// Undoes TransformPoint in reverse order: position, rotation, then scale. With an unrotated
// transform at x = 10 and scale 2, world x = 14 gives (14 - 10) / 2 = 2. An axis with zero scale
// yields 0 instead of a division by zero.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    Vec3 s = lossyScale();
    Vec3 d = rotation().Inverse() * (world - position());
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

Vec3 Transform::TransformVector(const Vec3& v) const {
    return rotation() * Scale(lossyScale(), v);
}

Vec3 Transform::InverseTransformVector(const Vec3& v) const {
    Vec3 s = lossyScale();
    Vec3 d = rotation().Inverse() * v;
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

// The offset is turned in Self space but not scaled, so its length is in world units either way.
void Transform::Translate(const Vec3& d, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::Rotate(const Vec3& euler, Space space) {
    Quat q = Quat::Euler(euler);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    Quat q = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

// Turns the offset from the point and then the object by the same rotation, so it keeps its facing
// relative to the point.
void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = Quat::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 d = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

// Sums the counters up to the root, so a change to an ancestor shows here without being passed
// down to its children.
uint64_t Transform::version() const {
    uint64_t v = version_;
    for (Transform* p = parent(); p; p = p->parent())
        v += p->version_;
    return v;
}

} // namespace engine
