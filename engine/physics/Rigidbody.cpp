/*
 * Gives game code a handle on one Bullet body while keeping the settings in plain fields. Enabling
 * hands the component to the scene's PhysicsWorld, and disabling or destroying it takes it out
 * again. Mass, kinematic, gravity, debris and centre of mass setters write their field and then
 * report the change to the world. Velocities are read from the Bullet body while there is one and
 * from the fields otherwise. Forces only gather in pending_ for the world's next step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace bullet;

namespace {
// Null covers three cases: no slot, a slot whose body has left the world, and a slot whose Bullet
// body is not built yet. Callers then use the stored fields.
btRigidBody* BodyOf(physics::BodySlot* s) {
    return s && s->rb ? s->body.get() : nullptr;
}
} // namespace

// Velocities come through the accessors, so copying a simulated body takes its present motion. The
// world, slot and pending forces are left out: the copy starts unregistered with nothing queued.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o), mass_(o.mass_), isKinematic_(o.isKinematic_), useGravity_(o.useGravity_),
      isDebris_(o.isDebris_), drag_(o.drag_), angularDrag_(o.angularDrag_), centerOfMass_(o.centerOfMass_),
      maxAngularVelocity_(o.maxAngularVelocity_), velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity()) {}

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (Scene* s = object().scene()) s->Extension<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::Changed() {
    if (world_) world_->BodyChanged(*this);
}

void Rigidbody::SetMass(float m) {
    // Bullet treats mass 0 as static, so zero and negative values become 0.0001.
    mass_ = std::max(m, 1e-4f);
    Changed();
}

void Rigidbody::SetKinematic(bool on) {
    if (on == isKinematic_) return;
    // Saves the live velocities into the fields, which carry them across the rebuild; without this
    // the body would resume with old values.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    isKinematic_ = on;
    Changed();
}

void Rigidbody::SetUseGravity(bool on) {
    if (on == useGravity_) return;
    useGravity_ = on;
    Changed();
}

void Rigidbody::SetDebris(bool on) {
    if (on == isDebris_) return;
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    isDebris_ = on;
    Changed();
}

void Rigidbody::SetCenterOfMass(const Vec3& c) {
    centerOfMass_ = c;
    Changed();
}

Vec3 Rigidbody::worldCenterOfMass() const {
    const Transform& t = transform();
    // The offset is rotated but not scaled: (0,1,0) on an object at (5,0,0) turned 90 degrees
    // about z gives (4,0,0).
    return t.position() + t.rotation() * centerOfMass_;
}

Vec3 Rigidbody::velocity() const {
    if (btRigidBody* b = BodyOf(slot_)) return FromBt(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    velocity_ = v;
    if (btRigidBody* b = BodyOf(slot_); b && !isKinematic_) {
        b->setLinearVelocity(ToBt(v));
        // Setting a velocity does not wake a sleeping Bullet body, so it is activated explicitly.
        b->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = BodyOf(slot_)) return FromBt(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    angularVelocity_ = w;
    if (btRigidBody* b = BodyOf(slot_); b && !isKinematic_) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    }
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& p) const {
    // Spinning at 2 rad/s about z, a point 3 along x from the centre gains (0,6,0).
    return velocity() + Cross(angularVelocity(), p - worldCenterOfMass());
}

float Rigidbody::EffectiveMass(const Vec3& p, const Vec3& direction) const {
    if (isKinematic_) return 0;
    btRigidBody* b = BodyOf(slot_);
    if (!b) return mass_;
    btVector3 r = ToBt(p - worldCenterOfMass()), d = ToBt(direction.Normalized());
    btVector3 rd = r.cross(d);
    // Inverse mass plus the turning share: mass 2 (0.5) with a turning term of 0.5 gives 1, so the
    // body feels like mass 1 there. At the centre r is zero and the full mass remains.
    float denominator = b->getInvMass() + rd.dot(b->getInvInertiaTensorWorld() * rd);
    return denominator > 0 ? 1.0f / denominator : 0.0f;
}

// The member pointers choose linear or angular sums, the mode chooses among the four. They stay
// separate because each converts to velocity differently.
void Rigidbody::AddTo(Vec3 Pending::*force, Vec3 Pending::*accel, Vec3 Pending::*impulse,
                      Vec3 Pending::*change, const Vec3& v, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        pending_.*force += v;
        break;
    case ForceMode::Acceleration:
        pending_.*accel += v;
        break;
    case ForceMode::Impulse:
        pending_.*impulse += v;
        break;
    case ForceMode::VelocityChange:
        pending_.*change += v;
        break;
    }
    pending_.any = true;
}

void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    AddTo(&Pending::force, &Pending::acceleration, &Pending::impulse, &Pending::velocityChange, f, mode);
}

void Rigidbody::AddRelativeForce(const Vec3& f, ForceMode mode) {
    // The direction is turned to world axes now; later rotation does not change what was queued.
    AddForce(transform().TransformDirection(f), mode);
}

void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
    AddTo(&Pending::torque, &Pending::angularAcceleration, &Pending::angularImpulse,
          &Pending::angularVelocityChange, t, mode);
}

void Rigidbody::AddRelativeTorque(const Vec3& t, ForceMode mode) {
    AddTorque(transform().TransformDirection(t), mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
    AddForce(f, mode);
    AddTorque(Cross(p - worldCenterOfMass(), f), mode);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = BodyOf(slot_);
    return b && !b->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = BodyOf(slot_)) b->activate(true);
}

void Rigidbody::Register(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass_)
        .field("isKinematic", &Rigidbody::isKinematic_)
        .field("useGravity", &Rigidbody::useGravity_)
        .field("drag", &Rigidbody::drag_)
        .field("angularDrag", &Rigidbody::angularDrag_)
        .field("centerOfMass", &Rigidbody::centerOfMass_)
        .field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_)
        .field("velocity", &Rigidbody::velocity_)
        .field("angularVelocity", &Rigidbody::angularVelocity_);
}

} // namespace engine
