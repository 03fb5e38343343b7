#include "engine/physics/BoxCollider.h"

#include "engine/data/TypeBuilder.h"
#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace engine {

namespace {
Vec3 Abs(const Vec3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
} // namespace

void BoxCollider::SetSize(const Vec3& s) {
    size_ = s;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale, bool) const {
    Vec3 half = Abs(Scale(size_, scale)) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(bullet::ToBt(half));
    // Bullet's box keeps its margin inside the half extents, so the box keeps its exact size.
    return shape;
}

Bounds BoxCollider::ShapeBounds(const Vec3& position, const Quat& rotation, const Vec3& scale) const {
    Vec3 half = Abs(Scale(size_, scale)) * 0.5f;
    // Extents of a rotated box along the world axes.
    Vec3 ax = rotation * Vec3{half.x, 0, 0}, ay = rotation * Vec3{0, half.y, 0},
         az = rotation * Vec3{0, 0, half.z};
    Vec3 ext = Abs(ax) + Abs(ay) + Abs(az);
    return {position, ext};
}

void BoxCollider::Register(TypeBuilder<BoxCollider>& t) {
    RegisterBase(t);
    t.field("size", &BoxCollider::size_);
}

} // namespace engine
