#pragma once
// A capsule of total `height` (end to end) and `radius`, lying along local axis `direction`
// (0 = x, 1 = y, 2 = z).
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetRadius(float r);
    void SetHeight(float h);
    void SetDirection(int axis);

    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool onBody) const override;
    Bounds ShapeBounds(const Vec3& position, const Quat& rotation, const Vec3& scale) const override;
    static void Register(TypeBuilder<CapsuleCollider>& t);

private:
    // Scaled radius and half length of the straight middle part.
    void Scaled(const Vec3& scale, float& r, float& halfLine) const;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace engine
