#pragma once
// Base of the colliders. A collider joins the physics world of its scene while it is enabled on an
// active object. It belongs to the nearest Rigidbody on its object or an ancestor; without one it is
// static. A trigger collider does not push anything: it reports bodies entering and leaving it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Surface.h"

#include <memory>

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
template <class T> class TypeBuilder;
namespace physics {
struct ColliderSlot;
}

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& o)
        : Component(o), surface(o.surface), isTrigger_(o.isTrigger_), center_(o.center_) {}
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local axes (scaled with it).
    Vec3 center() const { return center_; }
    void SetCenter(const Vec3& c);

    // What the shape is made of; asphalt unless a scene says otherwise.
    Surface surface = Surface::Asphalt;
    // The surface at a world point on the shape (the same everywhere unless a collider type says).
    virtual Surface SurfaceAt(const Vec3&) const { return surface; }

    // The world-axis-aligned box around the shape as the transform places it now.
    Bounds bounds() const;
    Vec3 ClosestPointOnBounds(const Vec3& p) const { return bounds().ClosestPoint(p); }
    // The body this collider moves with, or null when static.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // Used by the physics world.
    // A new Bullet shape for the given lossy scale, in the collider's own frame (centre not applied).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool onBody) const = 0;
    // World bounds of the shape at the given pose and scale (centre not applied).
    virtual Bounds ShapeBounds(const Vec3& position, const Quat& rotation, const Vec3& scale) const = 0;
    physics::ColliderSlot* slot() const { return slot_; }
    void Detach() {
        slot_ = nullptr;
        world_ = nullptr;
    }

    // Registers the fields every collider has; called from each collider type's Register.
    template <class D> static void RegisterBase(TypeBuilder<D>& t) {
        t.field("isTrigger", static_cast<bool D::*>(&Collider::isTrigger_))
            .field("center", static_cast<Vec3 D::*>(&Collider::center_))
            .field("surface", static_cast<Surface D::*>(&Collider::surface));
    }

protected:
    // Subclasses call this when their shape's parameters change.
    void ShapeChanged();

    bool isTrigger_ = false;
    Vec3 center_{};

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    physics::ColliderSlot* slot_ = nullptr;
};

} // namespace engine
