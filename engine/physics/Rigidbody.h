#pragma once
// A simulated body. It moves the object it sits on and carries every collider on that object and
// its descendants (down to the next Rigidbody). A kinematic body is moved by its transform only and
// pushes dynamic bodies out of its way.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
template <class T> class TypeBuilder;
namespace physics {
struct BodySlot;
}

// How an added force changes the velocity (dt = physics step, m = mass):
//   Force: F*dt/m   Acceleration: F*dt   Impulse: F/m   VelocityChange: F
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& o);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float m);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    // A debris body collides with static colliders and other debris only: no other body, no
    // trigger and no ray meets it (loose bits of a broken prop that must not get in the way).
    bool isDebris() const { return isDebris_; }
    void SetDebris(bool on);
    float drag() const { return drag_; }
    void SetDrag(float d) { drag_ = std::max(0.0f, d); }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d) { angularDrag_ = std::max(0.0f, d); }
    // Spin is capped at this rate (rad/s), which keeps fast-turning bodies stable.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float w) { maxAngularVelocity_ = std::max(0.0f, w); }
    // Centre of mass in the object's local frame.
    Vec3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(const Vec3& c);
    Vec3 worldCenterOfMass() const;

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const; // world axes, radians per second
    void SetAngularVelocity(const Vec3& w);
    // Velocity of the body at a world point (linear plus angular part).
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;

    // The mass the body shows to a push along `direction` at a world point (its linear and turning
    // resistance together); the mass itself at the centre of mass. 0 for a kinematic body.
    float EffectiveMass(const Vec3& worldPoint, const Vec3& direction) const;

    // Forces accumulate and act in the next simulation step.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
    // The force plus the torque (position - centre of mass) x force.
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    static void Register(TypeBuilder<Rigidbody>& t);

    // Used by the physics world.
    struct Pending {
        Vec3 force, acceleration, impulse, velocityChange;
        Vec3 torque, angularAcceleration, angularImpulse, angularVelocityChange;
        bool any = false;
    };
    Pending& pending() { return pending_; }
    physics::BodySlot* slot() const { return slot_; }
    void Detach() {
        slot_ = nullptr;
        world_ = nullptr;
    }

private:
    friend class PhysicsWorld;
    void AddTo(Vec3 Pending::*force, Vec3 Pending::*accel, Vec3 Pending::*impulse, Vec3 Pending::*change,
               const Vec3& v, ForceMode mode);
    void Changed();

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool isDebris_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Vec3 centerOfMass_{};
    float maxAngularVelocity_ = 7.0f;
    // Velocities while the body is not in a world yet (or between rebuilds).
    Vec3 velocity_{}, angularVelocity_{};

    Pending pending_;
    PhysicsWorld* world_ = nullptr;
    physics::BodySlot* slot_ = nullptr;
};

} // namespace engine
