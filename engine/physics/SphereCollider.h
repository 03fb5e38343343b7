#pragma once
// A sphere of `radius` around the collider's centre; the largest scale axis scales it.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);

    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool onBody) const override;
    Bounds ShapeBounds(const Vec3& position, const Quat& rotation, const Vec3& scale) const override;
    static void Register(TypeBuilder<SphereCollider>& t);

private:
    float ScaledRadius(const Vec3& scale) const;
    float radius_ = 0.5f;
};

} // namespace engine
