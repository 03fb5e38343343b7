#pragma once
// A collider made from a triangle mesh. Static and kinematic colliders use the triangles as they
// are; on a dynamic body, or with `convex` set, the mesh's convex hull is used instead.
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

class MeshCollider : public Collider {
public:
    bool convex() const { return convex_; }
    void SetConvex(bool on);
    std::shared_ptr<const CollisionMesh> sharedMesh() const { return mesh_.asset; }
    void SetMesh(std::shared_ptr<CollisionMesh> mesh);

    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool onBody) const override;
    Bounds ShapeBounds(const Vec3& position, const Quat& rotation, const Vec3& scale) const override;
    static void Register(TypeBuilder<MeshCollider>& t);

private:
    ResourceRef<CollisionMesh> mesh_;
    bool convex_ = false;
};

} // namespace engine
