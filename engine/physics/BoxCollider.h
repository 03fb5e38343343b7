#pragma once
// A box of `size` (local units, scaled with the object) around the collider's centre.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    void SetSize(const Vec3& s);

    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool onBody) const override;
    Bounds ShapeBounds(const Vec3& position, const Quat& rotation, const Vec3& scale) const override;
    static void Register(TypeBuilder<BoxCollider>& t);

private:
    Vec3 size_{1, 1, 1};
};

} // namespace engine
