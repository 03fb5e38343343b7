/*
 * Turns a radius, a height and an axis into a Bullet capsule and its world bounds. Both go through
 * Scaled, so the shape and its box agree on size. Each setter ends in ShapeChanged, which passes
 * the new values to the physics world.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/data/TypeBuilder.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace engine {

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

// The radius takes the larger of the two cross-axis scales, so the capsule stays round. With
// radius 0.5, height 2 and direction 1, scale (1, 1, 1) gives r 0.5 and halfLine 0.5; scale (2, 1,
// 3) gives r 1.5 and halfLine 0, a sphere.
void CapsuleCollider::Scaled(const Vec3& s, float& r, float& halfLine) const {
    int axis = std::clamp(direction_, 0, 2);
    float along = std::fabs(s[axis]);
    float across = std::max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
    r = std::fabs(radius_) * across;
    halfLine = std::max(0.0f, std::fabs(height_) * along * 0.5f - r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale, bool) const {
    float r, half;
    Scaled(scale, r, half);
    switch (std::clamp(direction_, 0, 2)) {
    case 0:
        // Bullet's height counts only the distance between the cap centres, hence half * 2 and not
        // the full height.
        return std::make_unique<btCapsuleShapeX>(r, half * 2);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(r, half * 2);
    default:
        return std::make_unique<btCapsuleShape>(r, half * 2);
    }
}

Bounds CapsuleCollider::ShapeBounds(const Vec3& position, const Quat& rotation, const Vec3& scale) const {
    float r, half;
    Scaled(scale, r, half);
    Vec3 axis{};
    axis[std::clamp(direction_, 0, 2)] = half;
    Vec3 a = rotation * axis;
    Vec3 ext{std::fabs(a.x) + r, std::fabs(a.y) + r, std::fabs(a.z) + r};
    return {position, ext};
}

void CapsuleCollider::Register(TypeBuilder<CapsuleCollider>& t) {
    RegisterBase(t);
    t.field("radius", &CapsuleCollider::radius_)
        .field("height", &CapsuleCollider::height_)
        .field("direction", &CapsuleCollider::direction_);
}

} // namespace engine
