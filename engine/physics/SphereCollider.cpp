/*
 * Builds a Bullet sphere and matching bounds from one scaled radius, so both agree in size.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/data/TypeBuilder.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine {

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

// The absolute values keep mirrored scales and negative radii positive: radius 0.5 at scale
// (1,-3,2) gives 0.5 * 3 = 1.5.
float SphereCollider::ScaledRadius(const Vec3& s) const {
    return std::fabs(radius_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale, bool) const {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

// Rotation is ignored since a sphere looks the same from every side.
Bounds SphereCollider::ShapeBounds(const Vec3& position, const Quat&, const Vec3& scale) const {
    float r = ScaledRadius(scale);
    return {position, {r, r, r}};
}

void SphereCollider::Register(TypeBuilder<SphereCollider>& t) {
    RegisterBase(t);
    t.field("radius", &SphereCollider::radius_);
}

} // namespace engine
