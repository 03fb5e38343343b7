/*
 * Builds Bullet shapes from a shared CollisionMesh: a convex hull when asked for or when the
 * collider is on a body, else a triangle mesh with its own search tree. The scale is baked into
 * the vertices, so a new scale needs a new shape. A missing or empty mesh still yields a valid,
 * empty shape.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/data/TypeBuilder.h"
#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

namespace engine {

namespace {

// A triangle-mesh shape that owns its triangles.
class OwnedTriangleMeshShape : public btBvhTriangleMeshShape {
public:
    // Bullet's shape keeps only a pointer to the triangles, so they must live as long as it does.
    // The base is built before mesh_ takes ownership, so mesh.get() is still valid there.
    explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

} // namespace

void MeshCollider::SetConvex(bool on) {
    convex_ = on;
    ShapeChanged();
}

void MeshCollider::SetMesh(std::shared_ptr<CollisionMesh> mesh) {
    // The old name would otherwise stay beside an asset it does not belong to.
    mesh_.name.clear();
    mesh_.asset = std::move(mesh);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale, bool onBody) const {
    const CollisionMesh* mesh = mesh_.get();
    if (!mesh || mesh->indices.empty()) return std::make_unique<btEmptyShape>();
    // Bullet's BVH triangle mesh is meant for static geometry, so a collider on a body gets the
    // hull even when convex_ is off.
    if (convex_ || onBody) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vec3& p : mesh->positions)
            hull->addPoint(bullet::ToBt(Scale(p, scale)), false);
        hull->recalcLocalAabb();
        return hull;
    }
    auto tris = std::make_unique<btTriangleMesh>();
    const auto& v = mesh->positions;
    // Indices are used as they are, so a mesh built in code must keep them below positions.size().
    // An incomplete last triple is ignored.
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
        tris->addTriangle(bullet::ToBt(Scale(v[mesh->indices[i]], scale)),
                          bullet::ToBt(Scale(v[mesh->indices[i + 1]], scale)),
                          bullet::ToBt(Scale(v[mesh->indices[i + 2]], scale)));
    return std::make_unique<OwnedTriangleMeshShape>(std::move(tris));
}

Bounds MeshCollider::ShapeBounds(const Vec3& position, const Quat& rotation, const Vec3& scale) const {
    const CollisionMesh* mesh = mesh_.get();
    if (!mesh || mesh->positions.empty()) return {position, {}};
    // Starts from a real vertex, so the box does not stretch to the collider's origin when the
    // mesh lies away from it.
    Bounds b{position + rotation * Scale(mesh->positions[0], scale), {}};
    for (const Vec3& p : mesh->positions)
        b.Encapsulate(position + rotation * Scale(p, scale));
    return b;
}

void MeshCollider::Register(TypeBuilder<MeshCollider>& t) {
    RegisterBase(t);
    t.field("mesh", &MeshCollider::mesh_).field("convex", &MeshCollider::convex_);
}

} // namespace engine
