/*
 * Runs one scene's Bullet simulation and translates between engine components and Bullet objects.
 * Registering or changing a component only marks its slot; Sync, run at the start of Step and
 * Raycast, turns marked slots into shapes, standalone objects and rigid bodies. Step feeds moved
 * transforms and pending forces to Bullet, simulates, writes the poses back and compares the
 * touching pairs with those of the step before to queue events. DeliverEvents runs the callbacks
 * separately. A slot outlives its component until the next Sync, so its collider or rb can be null
 * in between.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

namespace engine {

using physics::BodySlot;
using physics::ColliderSlot;
using namespace bullet;

namespace {

// Stored as the Bullet object's user index. It tells whether the user pointer is a BodySlot or a
// ColliderSlot, so the two have to be set together or the casts in SlotOf go wrong.
constexpr int kBodyOwner = 1;
constexpr int kColliderOwner = 2;
// A manifold point this close counts as touching.
constexpr float kTouchDistance = 0.01f;

// The key does not depend on the order of the ids: the lower one goes into the high 32 bits, so
// (5, 2) and (2, 5) give the same value. Pair lists of two steps are sorted and matched by it.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

// Frees the item without shifting the list: the last element takes its place and gets its index.
// The order of the list is not kept, and a loop over it must look at the same position again.
template <class T> void SwapErase(std::vector<std::unique_ptr<T>>& list, T& item) {
    size_t i = item.index;
    if (i != list.size() - 1) {
        std::swap(list[i], list.back());
        list[i]->index = i;
    }
    list.pop_back();
}

// A collider slot may still point at a body slot whose Rigidbody was removed; until the next Sync
// that counts as having no body.
bool HasBody(const ColliderSlot& s) {
    return s.body && s.body->rb;
}

} // namespace

// Bullet's world holds raw pointers to the configuration, dispatcher, broadphase and solver, so
// they are owned here and have to outlive world_.
PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    // BroadphaseChanges casts the proxies to this broadphase's own type to read the stored boxes,
    // so another kind cannot be put in here alone.
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(ToBt(gravity_));
    // Static objects only change when we move them, and then we refresh their boxes ourselves.
    world_->setForceUpdateAllAabbs(false);
}

// Objects leave the Bullet world before their slots are freed, and components that are still
// registered are detached, so that they keep no pointer into a world that is gone.
PhysicsWorld::~PhysicsWorld() {
    for (auto& b : bodies_) {
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        if (b->rb) b->rb->Detach();
    }
    for (auto& c : colliders_) {
        if (c->inWorld) world_->removeCollisionObject(c->standalone.get());
        if (c->collider) c->collider->Detach();
    }
    bodies_.clear();
    colliders_.clear();
}

// ---- registration ----

void PhysicsWorld::MarkCollider(ColliderSlot& s) {
    // The world's flag makes the next Sync run, the slot's own flag keeps it from being listed
    // twice. Sync clears the slot's flag before handling it, so a slot marked again meanwhile is
    // listed again.
    dirty_ = true;
    if (!s.dirty) {
        s.dirty = true;
        dirtyColliders_.push_back(&s);
    }
}

// Works like MarkCollider. UpdateCollider, Attach and Detach call it while Sync goes through the
// colliders, so the bodies they touch are rebuilt in that same Sync.
void PhysicsWorld::MarkBody(BodySlot& s) {
    dirty_ = true;
    if (!s.dirty) {
        s.dirty = true;
        dirtyBodies_.push_back(&s);
    }
}

void PhysicsWorld::AddCollider(Collider& c) {
    // A registered collider has a slot, so adding it a second time changes nothing.
    if (c.slot_) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &c;
    // The id stays with the slot for its whole life and goes into the pair keys; index changes
    // when SwapErase moves the slot.
    slot->id = nextId_++;
    slot->index = colliders_.size();
    // MarkCollider lists only slots whose flag is clear.
    slot->dirty = false;
    c.slot_ = slot.get();
    c.world_ = this;
    MarkCollider(*slot);
    colliders_.push_back(std::move(slot));
}

// Cuts the component off at once but leaves the Bullet objects to the next Sync, which drops slots
// without a collider. Its pairs are forgotten here, as they hold raw pointers to a slot about to
// be freed; so no exit event follows for them.
void PhysicsWorld::RemoveCollider(Collider& c) {
    ColliderSlot* s = c.slot_;
    if (!s) return;
    s->collider = nullptr;
    c.Detach();
    ForgetPairsOf(*s);
    MarkCollider(*s);
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (!c.slot_) return;
    // Forces a new shape even when scale, owner and trigger state are as before.
    c.slot_->shapeDirty = true;
    MarkCollider(*c.slot_);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.slot_) return;
    auto slot = std::make_unique<BodySlot>();
    slot->rb = &rb;
    slot->id = nextId_++;
    slot->index = bodies_.size();
    slot->dirty = false;
    rb.slot_ = slot.get();
    rb.world_ = this;
    MarkBody(*slot);
    bodies_.push_back(std::move(slot));
    // Colliders below may change owner.
    for (Collider* c : rb.object().GetComponentsInChildren<Collider>(true))
        if (c->slot_ && c->world_ == this) MarkCollider(*c->slot_);
}

// Saves the velocities in the component before letting go. RebuildBody starts from them when there
// is no Bullet body yet, so a body that is removed and added again moves on as it did.
void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodySlot* b = rb.slot_;
    if (!b) return;
    if (b->body) {
        rb.velocity_ = FromBt(b->body->getLinearVelocity());
        rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
    }
    b->rb = nullptr;
    rb.Detach();
    // At the next Sync these colliders look for another body further up, or become static.
    for (ColliderSlot* c : b->solids)
        MarkCollider(*c);
    for (ColliderSlot* c : b->triggers)
        MarkCollider(*c);
    MarkBody(*b);
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (!rb.slot_) return;
    MarkBody(*rb.slot_);
    // A kinematic switch changes how mesh colliders are built.
    for (ColliderSlot* c : rb.slot_->solids)
        MarkCollider(*c);
}

// ---- structure ----

BodySlot* PhysicsWorld::FindOwner(const Collider& c) const {
    // The search starts at the collider's own object and climbs to the root; the nearest
    // registered body wins. A Rigidbody that is not registered in this world is passed over and
    // the search goes on above it.
    for (const Object* o = &c.object(); o; o = o->parent())
        for (auto* rb : o->GetComponents<Rigidbody>())
            if (rb->slot_ && rb->world_ == this) return rb->slot_;
    return nullptr;
}

void PhysicsWorld::Sync() {
    if (!dirty_) return;
    dirty_ = false;
    // Shapes and objects may have changed or gone: every trigger queries afresh.
    for (auto& c : colliders_) {
        // The cached lists hold raw pointers to Bullet objects that the steps below may free.
        c->nearby.clear();
        c->queried = false;
    }
    // Colliders first: they decide which bodies need rebuilding.
    for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
        // Walked by index, not iterator: handling a slot may mark others and grow the list, and
        // those are then handled in this pass as well.
        ColliderSlot& s = *dirtyColliders_[i];
        s.dirty = false;
        if (!s.collider) {
            DropCollider(s);
        } else {
            UpdateCollider(s);
        }
    }
    for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
        BodySlot& b = *dirtyBodies_[i];
        b.dirty = false;
        if (b.rb)
            RebuildBody(b);
        else
            RemoveBodyFromWorld(b);
    }
    // Frees only now, when bodies have been rebuilt without the dropped colliders and nothing in
    // Bullet points at their shapes any more. The same holds for the replaced shapes in retired_.
    FreeDropped();
    retired_.clear();
    dirtyColliders_.clear();
    dirtyBodies_.clear();
}

// Settles the owner first, then the shape, then where the shape lives: a static collider or a
// trigger gets a Bullet object of its own, while a solid collider on a body becomes part of that
// body's shape.
void PhysicsWorld::UpdateCollider(ColliderSlot& s) {
    Collider& c = *s.collider;
    BodySlot* owner = FindOwner(c);
    bool trigger = c.isTrigger();
    // True only for a body that the solver moves. A kinematic body counts as false, so a mesh
    // collider on it may keep its triangles.
    bool onBody = owner && !owner->rb->isKinematic();
    Vec3 scale = c.transform().lossyScale();
    if (owner != s.body || trigger != s.trigger) {
        // Detach picks the list to leave by the old trigger flag, so it has to run before Attach
        // overwrites that flag.
        Detach(s);
        Attach(s, owner, trigger);
    }
    if (s.shapeDirty || !s.shape || !(scale == s.scale) || onBody != s.builtOnBody) {
        // The old shape may still sit in a compound: that body is rebuilt below with the new one.
        if (s.body && !s.trigger) MarkBody(*s.body);
        RemoveStandalone(s);
        // Bullet's objects and compounds point at the shape without owning it, so the old one is
        // kept until Sync has rebuilt the bodies.
        if (s.shape) retired_.push_back(std::move(s.shape));
        s.shape = c.CreateShape(scale, onBody);
        s.scale = scale;
        s.builtOnBody = onBody;
        s.shapeDirty = false;
    }
    if (s.trigger || !s.body)
        BuildStandalone(s);
    else
        RemoveStandalone(s);
    // Records the transform as handled, so MoveStandalones does not place the collider again for a
    // move already taken in here.
    s.version = c.transform().version();
}

void PhysicsWorld::Attach(ColliderSlot& s, BodySlot* owner, bool trigger) {
    s.body = owner;
    s.trigger = trigger;
    if (!owner) return;
    (trigger ? owner->triggers : owner->solids).push_back(&s);
    // Only solids are part of the body's shape and mass; a trigger joins without a rebuild.
    if (!trigger) MarkBody(*owner);
}

// Undoes Attach. The owner is marked for a rebuild when it loses a solid, since its compound still
// contains the shape. A static collider has no body and is left alone.
void PhysicsWorld::Detach(ColliderSlot& s) {
    BodySlot* b = s.body;
    if (!b) return;
    auto& list = s.trigger ? b->triggers : b->solids;
    list.erase(std::remove(list.begin(), list.end(), &s), list.end());
    if (!s.trigger) MarkBody(*b);
    s.body = nullptr;
    s.childIndex = -1;
}

void PhysicsWorld::DropCollider(ColliderSlot& s) {
    Detach(s);
    RemoveStandalone(s);
}

void PhysicsWorld::BuildStandalone(ColliderSlot& s) {
    // Group and mask are fixed when an object is added, so a collider that became a trigger, or
    // stopped being one, has to be taken out and added anew.
    RemoveStandalone(s);
    if (!s.standalone) s.standalone = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.standalone;
    o.setCollisionShape(s.shape.get());
    o.setWorldTransform(ColliderPose(*s.collider));
    o.setUserPointer(&s);
    o.setUserIndex(kColliderOwner);
    o.setFriction(0.6f);
    if (s.trigger) {
        // A trigger takes part without pushing anything. Its mask is matched by the group of
        // TriggerQuery and of rays that ask for triggers. It stays a static object even while it
        // rides on a body; WriteBack moves it along.
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world_->addCollisionObject(&o, physics::kTriggerGroup, physics::kTriggerQuery);
    } else {
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Asleep, as Bullet keeps its static bodies: a pair of it and a sleeping body is skipped.
        o.setActivationState(ISLAND_SLEEPING);
        // Static colliders leave each other out, so the scenery produces no pairs among itself.
        world_->addCollisionObject(&o, btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    s.inWorld = true;
}

void PhysicsWorld::RemoveStandalone(ColliderSlot& s) {
    if (s.inWorld) world_->removeCollisionObject(s.standalone.get());
    // The object itself is kept, and BuildStandalone uses it again.
    s.inWorld = false;
}

void PhysicsWorld::RemoveBodyFromWorld(BodySlot& b) {
    if (b.inWorld) world_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

namespace {
// True when the origin lies within 1e-6 of zero and the rotation is close to none. The absolute
// value of w counts, because q and -q are the same rotation.
bool IsIdentity(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return t.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(q.getW()) - 1) < 1e-6f;
}
} // namespace

// Builds the Bullet body anew from the component and its solids. Velocities are carried over from
// the old Bullet body if there is one, else from the component. The old body leaves the world and
// is destroyed before its compound is replaced, as it points at that shape.
void PhysicsWorld::RebuildBody(BodySlot& b) {
    Rigidbody& rb = *b.rb;
    Vec3 v = rb.velocity_, w = rb.angularVelocity_;
    if (b.body) {
        v = FromBt(b.body->getLinearVelocity());
        w = FromBt(b.body->getAngularVelocity());
    }
    RemoveBodyFromWorld(b);
    b.body.reset();
    btTransform pose = BodyPose(rb);
    auto compound = std::make_unique<btCompoundShape>(true, int(b.solids.size()));
    for (size_t i = 0; i < b.solids.size(); ++i) {
        ColliderSlot& c = *b.solids[i];
        c.childIndex = int(i);
        // Children are placed relative to the centre of mass, since pose comes from BodyPose and
        // not from the object's origin. The child index equals the position in solids, which
        // SlotOf relies on.
        compound->addChildShape(pose.inverse() * ColliderPose(*c.collider), c.shape.get());
    }
    b.compound = std::move(compound);
    b.kinematic = rb.isKinematic();
    b.debris = rb.isDebris() && !b.kinematic;
    // Mass 0 means immovable to Bullet. The lower bound keeps a dynamic body with mass 0 from
    // turning into one.
    float mass = b.kinematic ? 0.0f : std::max(rb.mass(), 1e-4f);
    btCollisionShape* shape = b.compound.get();
    // A lone collider centred on the body needs no compound around it, and Bullet is quicker without.
    b.direct = b.solids.size() == 1 && IsIdentity(b.compound->getChildTransform(0));
    if (b.direct) shape = b.solids[0]->shape.get();
    btVector3 inertia(0, 0, 0);
    // A body without solids still has to move and turn under forces. It gets an empty shape, and
    // its inertia is set by hand, equal to the mass on each axis, as that shape has no volume to
    // derive it from.
    if (b.solids.empty()) {
        if (!b.placeholder) b.placeholder = std::make_unique<btEmptyShape>();
        shape = b.placeholder.get();
        inertia = btVector3(mass, mass, mass);
    } else if (!b.kinematic) {
        shape->calculateLocalInertia(mass, inertia);
    }
    b.motion = std::make_unique<btDefaultMotionState>(pose);
    // Bullet reads a kinematic body's target pose from its motion state. A dynamic body gets none:
    // it starts from the transform set below, and WriteBack reads its result directly.
    btRigidBody::btRigidBodyConstructionInfo info(mass, b.kinematic ? b.motion.get() : nullptr, shape,
                                                  inertia);
    info.m_startWorldTransform = pose;
    info.m_friction = 0.6f;
    info.m_linearSleepingThreshold = 0.2f;
    info.m_angularSleepingThreshold = 0.2f;
    b.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *b.body;
    body.setUserPointer(&b);
    body.setUserIndex(kBodyOwner);
    int flags = body.getFlags();
    // Has to be set before the body is added, because adding it is when Bullet hands it the
    // world's gravity.
    body.setFlags(rb.useGravity() ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
    if (b.kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet no longer reads the motion state of a sleeping body, so a kinematic one must not
        // fall asleep.
        body.setActivationState(DISABLE_DEACTIVATION);
    }
    if (b.solids.empty()) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // With group and mask 0 no filter test succeeds, so no pair or ray meets this body.
        world_->addRigidBody(&body, 0, 0);
    } else if (b.kinematic) {
        world_->addRigidBody(&body, btBroadphaseProxy::KinematicFilter,
                             btBroadphaseProxy::AllFilter ^
                                 (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter));
    } else if (b.debris) {
        // Debris meets static colliders and other debris. Bullet wants both sides to agree to a
        // pair, so a default body passes debris by although its own mask is AllFilter.
        world_->addRigidBody(&body, physics::kDebrisGroup,
                             int(btBroadphaseProxy::StaticFilter) | physics::kDebrisGroup);
    } else {
        world_->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    if (!rb.useGravity()) body.setGravity(btVector3(0, 0, 0));
    if (!b.kinematic) {
        body.setLinearVelocity(ToBt(v));
        body.setAngularVelocity(ToBt(w));
    }
    b.inWorld = true;
    // The pose was just taken from the transforms, so their versions count as seen; otherwise
    // PrepareBodies would treat them as moved.
    RecordVersions(b);
}

void PhysicsWorld::FreeDropped() {
    // The index advances only past slots that stay, because SwapErase puts another slot into the
    // freed place.
    for (size_t i = 0; i < colliders_.size();) {
        ColliderSlot& s = *colliders_[i];
        if (s.collider) {
            ++i;
            continue;
        }
        SwapErase(colliders_, s);
    }
    for (size_t i = 0; i < bodies_.size();) {
        BodySlot& b = *bodies_[i];
        if (b.rb) {
            ++i;
            continue;
        }
        // No collider slot may keep pointing at a body slot that is about to be freed.
        for (ColliderSlot* c : b.solids)
            c->body = nullptr;
        for (ColliderSlot* c : b.triggers)
            c->body = nullptr;
        SwapErase(bodies_, b);
    }
}

void PhysicsWorld::ForgetPairsOf(const ColliderSlot& s) {
    auto gone = [&](const Pair& p) { return p.a == &s || p.b == &s; };
    triggerPairs_.erase(std::remove_if(triggerPairs_.begin(), triggerPairs_.end(), gone),
                        triggerPairs_.end());
    contactPairs_.erase(std::remove_if(contactPairs_.begin(), contactPairs_.end(), gone),
                        contactPairs_.end());
}

// ---- poses ----

btTransform PhysicsWorld::ObjectPose(const Transform& t) {
    return Pose(t.position(), t.rotation());
}

btTransform PhysicsWorld::BodyPose(const Rigidbody& rb) const {
    btTransform pose = ObjectPose(rb.transform());
    // Bullet's body origin is the centre of mass, so the object's position is shifted by that
    // offset, turned into world axes. WriteBack takes the same offset off again.
    pose.setOrigin(pose.getOrigin() + pose.getBasis() * ToBt(rb.centerOfMass()));
    return pose;
}

btTransform PhysicsWorld::ColliderPose(const Collider& c) const {
    const Transform& t = c.transform();
    Quat q = t.rotation();
    // The centre is scaled first and rotated afterwards. With centre (1, 0, 0), scale 2 and a
    // quarter turn about z, the shape sits at (0, 2, 0) from the object.
    return Pose(t.position() + q * Scale(c.center(), t.lossyScale()), q);
}

// ---- stepping ----

void PhysicsWorld::SetGravity(const Vec3& g) {
    // PhysicsSystem sets the gravity before each step. Without this return the bodies would be
    // woken every time and never come to rest.
    if (g == gravity_) return;
    gravity_ = g;
    world_->setGravity(ToBt(g));
    // A sleeping body is not simulated and would ignore the new gravity, so dynamic bodies are
    // woken.
    for (auto& b : bodies_)
        if (b->body && !b->kinematic) b->body->activate(true);
}

void PhysicsWorld::Step(float dt) {
    // The order of the calls matters. Slots have to be complete before poses are fed in, poses go
    // back before the trigger queries because triggers ride on bodies, and contacts are described
    // while the manifolds still belong to this step.
    Sync();
    ++steps_;
    PrepareBodies(dt);
    MoveStandalones();
    // With 0 as the most sub-steps, Bullet simulates one step of exactly dt instead of cutting the
    // time into slices by its own clock.
    world_->stepSimulation(dt, 0, dt);
    WriteBack();
    std::vector<Pair> triggers, contacts;
    FindTriggerPairs(triggers);
    FindContactPairs(contacts);
    QueueTriggerChanges(triggers);
    QueueContactChanges(contacts);
}

void PhysicsWorld::PrepareBodies(float dt) {
    for (auto& slot : bodies_) {
        BodySlot& b = *slot;
        if (!b.body || !b.rb) continue;
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        // The version tells whether the transform was changed from outside. WriteBack records the
        // versions its own writes lead to, so those do not count.
        bool moved = rb.transform().version() != b.version;
        if (moved) {
            btTransform pose = BodyPose(rb);
            if (b.kinematic) {
                // Handed over as a target and not set directly: Bullet derives the kinematic
                // body's velocity from the way between the two poses, which is how it pushes what
                // it meets.
                b.motion->setWorldTransform(pose);
            } else {
                // A dynamic body is put in its new place at once and keeps its velocity. The
                // interpolation pose goes along, so that nothing is worked out from the old place.
                body.setWorldTransform(pose);
                body.setInterpolationWorldTransform(pose);
                body.activate(true);
            }
            if (b.kinematic) body.activate(true);
        }
        // Colliders moved on their own below the body.
        for (ColliderSlot* c : b.solids) {
            uint64_t v = c->collider->transform().version();
            if (v == c->version) continue;
            c->version = v;
            // When the body itself moved, the children's versions changed with it; they are taken
            // as carried along.
            if (moved) continue;
            if (b.direct)
                MarkBody(b); // no longer centred: back into a compound at the next step
            else
                b.compound->updateChildTransform(c->childIndex, LocalPose(b, *c->collider));
            // The hits cached by triggers refer to the old arrangement. The new count makes
            // QueryTrigger test afresh.
            ++shapeChanges_;
        }
        b.version = rb.transform().version();
        if (b.kinematic) {
            // Forces do not act on a kinematic body; they are dropped so that they do not pile up
            // until it turns dynamic.
            rb.pending_ = {};
            continue;
        }
        // Drag as a per-step factor (1 - drag * dt), expressed as Bullet's damping.
        float lin = std::clamp(1.0f - rb.drag() * dt, 0.0f, 1.0f);
        float ang = std::clamp(1.0f - rb.angularDrag() * dt, 0.0f, 1.0f);
        // Bullet multiplies the velocity by (1 - damping) to the power dt. With drag 2 and dt 0.02
        // the wanted factor is 0.96, so the damping is 1 - 0.96^50, about 0.87, and Bullet's power
        // of 0.02 leads back to 0.96.
        body.setDamping(1.0f - std::pow(lin, 1.0f / dt), 1.0f - std::pow(ang, 1.0f / dt));
        if (rb.pending_.any) ApplyPending(b, dt);
        btVector3 spin = body.getAngularVelocity();
        float maxSpin = rb.maxAngularVelocity();
        // Runs after the pending torques, so their spin is limited too. The axis stays and only
        // the speed is cut: 14 with a limit of 7 is halved.
        if (spin.length2() > maxSpin * maxSpin) body.setAngularVelocity(spin * (maxSpin / spin.length()));
        // Kept for Describe. After the step the solver has already changed the velocity, and the
        // speed of the impact would be lost.
        b.preStepVelocity = FromBt(body.getLinearVelocity());
    }
}

void PhysicsWorld::ApplyPending(BodySlot& b, float dt) {
    Rigidbody::Pending& p = b.rb->pending_;
    btRigidBody& body = *b.body;
    float invMass = body.getInvMass();
    // Force and impulse are divided by the mass, the other two are not; force and acceleration
    // last for the step and are scaled by dt. A force of 10 on mass 2 with dt 0.02 adds 0.1 to the
    // velocity.
    Vec3 dv = (p.force * invMass + p.acceleration) * dt + p.impulse * invMass + p.velocityChange;
    btVector3 dw = body.getInvInertiaTensorWorld() * ToBt(p.torque * dt + p.angularImpulse) +
                   ToBt(p.angularAcceleration * dt + p.angularVelocityChange);
    body.setLinearVelocity(body.getLinearVelocity() + ToBt(dv));
    body.setAngularVelocity(body.getAngularVelocity() + dw);
    // A sleeping body would not move in spite of its new velocity.
    body.activate(true);
    // What was collected acts for one step only.
    p = {};
}

btTransform PhysicsWorld::LocalPose(const BodySlot& b, const Collider& c) const {
    return BodyPose(*b.rb).inverse() * ColliderPose(c);
}

// Bullet does not move static objects or triggers by itself, so a changed transform is copied to
// them here, before the simulation.
void PhysicsWorld::MoveStandalones() {
    for (auto& slot : colliders_) {
        ColliderSlot& s = *slot;
        if (!s.inWorld || !s.collider) continue;
        uint64_t v = s.collider->transform().version();
        if (v == s.version) continue;
        s.version = v;
        s.standalone->setWorldTransform(ColliderPose(*s.collider));
        // The world does not refresh the boxes of resting objects on its own, as the constructor
        // turned that off. With a stale box the broadphase would still find the object in its old
        // place.
        world_->updateSingleAabb(s.standalone.get());
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& slot : bodies_) {
        BodySlot& b = *slot;
        // A kinematic body is led by its transform and not the other way round, and a sleeping
        // body has not moved.
        if (!b.body || !b.rb || b.kinematic || !b.body->isActive()) continue;
        const btTransform& pose = b.body->getWorldTransform();
        Quat q = FromBt(pose.getRotation());
        // Takes the centre-of-mass offset off again, the reverse of BodyPose.
        Vec3 p = FromBt(pose.getOrigin()) - q * b.rb->centerOfMass();
        b.rb->transform().SetPositionAndRotation(p, q);
        // Without this the next PrepareBodies would take this write for a move from outside and
        // wake the body each step, so it could never fall asleep.
        RecordVersions(b);
        // Triggers riding on the body follow it now, before the trigger query.
        for (ColliderSlot* t : b.triggers) {
            if (!t->inWorld) continue;
            t->standalone->setWorldTransform(ColliderPose(*t->collider));
            world_->updateSingleAabb(t->standalone.get());
            t->version = t->collider->transform().version();
        }
    }
}

void PhysicsWorld::RecordVersions(BodySlot& b) {
    b.version = b.rb->transform().version();
    for (ColliderSlot* c : b.solids)
        c->version = c->collider->transform().version();
}

// ---- pairs ----

ColliderSlot* PhysicsWorld::SlotOf(const btCollisionObject* o, int childIndex) const {
    // The user index decides which type the user pointer is cast to; an object with neither mark
    // has no slot.
    if (o->getUserIndex() == kColliderOwner) return static_cast<ColliderSlot*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyOwner) return nullptr;
    auto* b = static_cast<BodySlot*>(o->getUserPointer());
    if (b->solids.empty()) return nullptr;
    // The child index is not looked at here: a body with a single solid may use the shape
    // directly, without a compound, and then there is no child to name.
    if (b->solids.size() == 1) return b->solids[0];
    if (childIndex < 0 || childIndex >= int(b->solids.size())) return nullptr;
    return b->solids[childIndex];
}

namespace {

struct TriggerQuery : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    std::vector<std::pair<const btCollisionObject*, int>> hits;
    explicit TriggerQuery(const btCollisionObject* s) : self(s) {
        // This group matches the mask the trigger objects were added with, so one trigger can find
        // another.
        m_collisionFilterGroup = physics::kTriggerQuery;
        m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points where the two are close but still apart; those have a
        // positive distance.
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the two objects in either order, so the trigger's side is looked up
        // for each point.
        bool selfFirst = w0->getCollisionObject() == self;
        // There is one entry per contact point, so the same child can appear several times;
        // FindTriggerPairs removes the repeats.
        hits.emplace_back(selfFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                          selfFirst ? index1 : index0);
        return 0;
    }
};

} // namespace

namespace {

// A collision object that no body owns (a static collider on its own), or one that stands for no
// collider at all: no trigger pair with it counts unless the trigger rides on a body.
bool Unmoving(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyOwner) return false;
    if (o->getUserIndex() != kColliderOwner) return true;
    return !HasBody(*static_cast<const ColliderSlot*>(o->getUserPointer()));
}

// The objects whose boxes overlap a trigger's box and that its query would test; for a trigger
// that no body owns, only those with a body (no pair of two static colliders is ever reported).
struct NearbyObjects : btBroadphaseAabbCallback {
    const btCollisionObject* self;
    TriggerQuery& filter;
    bool staticSelf;
    std::vector<btCollisionObject*> found;
    NearbyObjects(const btCollisionObject* s, TriggerQuery& f, bool st)
        : self(s), filter(f), staticSelf(st) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o == self || !filter.needsCollision(o->getBroadphaseHandle())) return true;
        if (!staticSelf || !Unmoving(o)) found.push_back(o);
        return true;
    }
};

// The objects near trigger t again, for a trigger that has not moved since its query of the last
// step: the same as then, less those whose stored boxes changed, plus those of them that overlap now.
void NearbyAgain(const ColliderSlot& t, const btDbvtVolume& box, const physics::BroadphaseChanges& changes,
                 NearbyObjects& nearby) {
    // Objects with changed boxes are left out here, as the second loop adds them if they overlap
    // now. So no object is listed twice.
    for (const physics::TriggerCandidate& c : t.nearby)
        if (!changes.Changed(c.other)) nearby.found.push_back(const_cast<btCollisionObject*>(c.other));
    for (const btCollisionObject* o : changes.changed())
        if (Intersect(physics::BroadphaseChanges::StoredBox(*o), box))
            nearby.process(o->getBroadphaseHandle());
}

// What the last query found against object o (each object is found once), looked for first where
// a query that met the same objects in the same order would have it.
physics::TriggerCandidate* Candidate(std::vector<physics::TriggerCandidate>& list, const btCollisionObject* o,
                                     size_t likely) {
    if (likely < list.size() && list[likely].other == o) return &list[likely];
    for (physics::TriggerCandidate& c : list)
        if (c.other == o) return &c;
    return nullptr;
}

// Compares exactly, without a tolerance, so even the smallest move leads to a new contact test.
bool SamePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] &&
           a.getBasis()[1] == b.getBasis()[1] && a.getBasis()[2] == b.getBasis()[2];
}

// Whether a query of trigger t, which has not moved since its query of the last step, would find
// just what that query found: none of those objects moved and no object whose box changed came near.
bool NothingNewNear(const ColliderSlot& t, const btDbvtVolume& box,
                    const physics::BroadphaseChanges& changes) {
    // The pose is compared as well as the box, because an object can move a little within its
    // enlarged stored box without the box changing.
    for (const physics::TriggerCandidate& c : t.nearby)
        if (changes.Changed(c.other) || !SamePose(c.other->getWorldTransform(), c.otherPose)) return false;
    for (const btCollisionObject* o : changes.changed())
        if (Intersect(physics::BroadphaseChanges::StoredBox(*o), box)) return false;
    return true;
}

} // namespace

// What touches trigger t now. The exact test runs only for objects that moved (or t did) since the
// last step: a trigger standing among still things (bricks of a wall, a ring on the ground) costs a
// box query and nothing more.
void PhysicsWorld::QueryTrigger(ColliderSlot& t) {
    btCollisionObject* self = t.standalone.get();
    // The trigger's pose and the arrangement of the compounds are as they were at its last query,
    // so hits against objects that did not move can be used again.
    const bool stood =
        t.queried && t.queriedShapes == shapeChanges_ && SamePose(self->getWorldTransform(), t.queriedPose);
    btVector3 lo, hi;
    self->getCollisionShape()->getAabb(self->getWorldTransform(), lo, hi);
    // boxChanges_ covers just the time since the step before. A query made in step 41 can use it
    // in step 42; a trigger that missed a step has to ask the whole tree again.
    const bool again = stood && boxChangesKnown_ && t.queriedStep + 1 == steps_;
    if (again && NothingNewNear(t, btDbvtVolume::FromMM(lo, hi), boxChanges_)) {
        // Counts as a query of this step, so the shortcut stays open for the next one.
        t.queriedStep = steps_;
        return;
    }
    TriggerQuery filter(self);
    NearbyObjects nearby(self, filter, !HasBody(t));
    if (again)
        NearbyAgain(t, btDbvtVolume::FromMM(lo, hi), boxChanges_, nearby);
    else
        world_->getBroadphase()->aabbTest(lo, hi, nearby);
    std::vector<physics::TriggerCandidate> now;
    now.reserve(nearby.found.size());
    for (btCollisionObject* o : nearby.found) {
        physics::TriggerCandidate c;
        c.other = o;
        c.otherPose = o->getWorldTransform();
        // This needs only stood and not again: the other object's pose is compared directly,
        // however long ago the last query was.
        physics::TriggerCandidate* before = stood ? Candidate(t.nearby, o, now.size()) : nullptr;
        if (before && SamePose(before->otherPose, c.otherPose)) {
            c.hits = std::move(before->hits); // the old list is dropped below
        } else {
            TriggerQuery query(self);
            world_->contactPairTest(self, o, query);
            for (auto& [obj, index] : query.hits)
                c.hits.push_back(index);
        }
        now.push_back(std::move(c));
    }
    t.nearby.swap(now);
    t.queriedPose = self->getWorldTransform();
    t.queriedShapes = shapeChanges_;
    t.queriedStep = steps_;
    t.queried = true;
}

void PhysicsWorld::FindTriggerPairs(std::vector<Pair>& out) {
    // Runs once per step and before the first query, since each look replaces the snapshot the
    // next one is compared with. WriteBack has already refreshed the triggers' boxes by then.
    boxChangesKnown_ = boxChanges_.Look(*world_);
    for (auto& slot : colliders_) {
        ColliderSlot& t = *slot;
        if (!t.trigger || !t.inWorld || !t.collider) continue;
        QueryTrigger(t);
        for (const physics::TriggerCandidate& c : t.nearby)
            for (int index : c.hits) {
                ColliderSlot* other = SlotOf(c.other, index);
                // Left out are hits that belong to no collider and colliders removed since the
                // last Sync.
                if (!other || other == &t || !other->collider) continue;
                if (!HasBody(t) && !HasBody(*other)) continue; // static against static
                if (t.body && t.body == other->body) continue; // parts of one body
                out.push_back({PairKey(t.id, other->id), &t, other, nullptr});
            }
    }
    // Two triggers that touch both report the pair: the one with the lower id is its first side,
    // whatever order the queries met them in.
    std::sort(out.begin(), out.end(), [](const Pair& x, const Pair& y) {
        return x.key != y.key ? x.key < y.key : x.a->id < y.a->id;
    });
    out.erase(
        std::unique(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
        out.end());
}

void PhysicsWorld::FindContactPairs(std::vector<Pair>& out) {
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        // Looks for the first point close enough to touch. A manifold gives at most one pair, and
        // the child indices of that point name the two colliders.
        int touching = -1;
        for (int k = 0; k < m->getNumContacts() && touching < 0; ++k)
            if (m->getContactPoint(k).getDistance() <= kTouchDistance) touching = k;
        if (touching < 0) continue;
        const btManifoldPoint& cp = m->getContactPoint(touching);
        ColliderSlot* a = SlotOf(m->getBody0(), cp.m_index0);
        ColliderSlot* b = SlotOf(m->getBody1(), cp.m_index1);
        if (!a || !b || !a->collider || !b->collider) continue;
        bool dynamicA = HasBody(*a) && !a->body->kinematic, dynamicB = HasBody(*b) && !b->body->kinematic;
        // Two colliders that the solver does not move, such as kinematic against static, produce
        // no collision event.
        if (!dynamicA && !dynamicB) continue;
        out.push_back({PairKey(a->id, b->id), a, b, m});
    }
    std::sort(out.begin(), out.end());
    out.erase(
        std::unique(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
        out.end());
}

void PhysicsWorld::QueueTriggerChanges(std::vector<Pair>& now) {
    // Walks both lists, sorted by key, side by side: a key found only in now is an enter, one
    // found only in before an exit, one in both no event. With before {1, 3} and now {3, 4}, 1
    // exits, 3 stays silent and 4 enters.
    size_t i = 0, j = 0;
    auto& before = triggerPairs_;
    while (i < now.size() || j < before.size()) {
        if (j == before.size() || (i < now.size() && now[i].key < before[j].key)) {
            events_.push_back({EventKind::TriggerEnter, now[i].a->collider, now[i].b->collider, {}, {}});
            ++i;
        } else if (i == now.size() || before[j].key < now[i].key) {
            events_.push_back({EventKind::TriggerExit, before[j].a->collider, before[j].b->collider, {}, {}});
            ++j;
        } else {
            ++i, ++j;
        }
    }
    // This step's pairs become the ones the next step is compared with.
    triggerPairs_.swap(now);
}

void PhysicsWorld::QueueContactChanges(std::vector<Pair>& now) {
    // The same walk as for triggers, but only new contacts are reported; keys that have vanished
    // are skipped without an event.
    size_t j = 0;
    auto& before = contactPairs_;
    for (const Pair& p : now) {
        while (j < before.size() && before[j].key < p.key)
            ++j;
        if (j < before.size() && before[j].key == p.key) continue;
        // Described now and not at delivery, because Describe reads the manifold and the
        // velocities before the step, and a later step overwrites both.
        events_.push_back(
            {EventKind::CollisionEnter, p.a->collider, p.b->collider, Describe(p, true), Describe(p, false)});
    }
    // Manifolds belong to Bullet and may be gone by the next step, so the pairs that are kept do
    // not point at them.
    for (Pair& p : now)
        p.manifold = nullptr;
    contactPairs_.swap(now);
}

bool PhysicsWorld::Touching(const Rigidbody& rb) const {
    const BodySlot* body = rb.slot();
    // Answers from the pairs of the last step. The test for null matters: static colliders have a
    // null body as well, and an unregistered Rigidbody would match them.
    return body && std::any_of(contactPairs_.begin(), contactPairs_.end(),
                               [&](const Pair& p) { return p.a->body == body || p.b->body == body; });
}

Collision PhysicsWorld::Describe(const Pair& p, bool forA) const {
    const ColliderSlot& self = forA ? *p.a : *p.b;
    const ColliderSlot& other = forA ? *p.b : *p.a;
    Collision c;
    // A static party counts as standing still.
    Vec3 vSelf = HasBody(self) ? self.body->preStepVelocity : Vec3{};
    Vec3 vOther = HasBody(other) ? other.body->preStepVelocity : Vec3{};
    c.relativeVelocity = vOther - vSelf;
    const btPersistentManifold& m = *p.manifold;
    // Which manifold side is the receiver: normals point from body 1 to body 0.
    const ColliderSlot* side0 = SlotOf(m.getBody0(), m.getNumContacts() ? m.getContactPoint(0).m_index0 : -1);
    // Is +1 when the receiver is body 0, toward which Bullet's normal already points; otherwise
    // the normal is turned round.
    float sign = (side0 == &self) ? 1.0f : -1.0f;
    Vec3 impulse{};
    for (int k = 0; k < m.getNumContacts(); ++k) {
        const btManifoldPoint& cp = m.getContactPoint(k);
        Vec3 normal = FromBt(cp.m_normalWorldOnB) * sign;
        Vec3 point = FromBt(sign > 0 ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB());
        c.contacts.push_back({point, normal, cp.getDistance()});
        // Adds up the impulses along the contact normals; friction is not part of it.
        impulse += normal * cp.getAppliedImpulse();
    }
    c.impulse = impulse;
    return c;
}

// ---- delivery ----

namespace {

// A callback goes to the collider's own object and also to its body's object, so a script beside
// the Rigidbody hears about colliders on children. When both are the same object it is listed
// once, or its callbacks would run twice.
std::vector<Object*> Receivers(Collider& c) {
    std::vector<Object*> out{&c.object()};
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->object() != &c.object())
        out.push_back(&rb->object());
    return out;
}

template <class F> void ForEachComponent(Object& o, F&& call) {
    // The references are collected first, because a callback may add or destroy components and so
    // change the list being walked.
    std::vector<Ref<Component>> list;
    for (auto& c : o.components())
        list.emplace_back(c.get());
    for (auto& ref : list) {
        Component* c = ref.get();
        if (!c || c->destroyed()) continue;
        // An exception from one component is logged, and the others still get their callback.
        try {
            call(*c);
        } catch (const std::exception& e) {
            Log::Error("physics callback on \"" + o.name + "\": " + e.what());
        }
    }
}

void Fill(Collision& c, Collider& other) {
    c.collider = &other;
    // Looked up at delivery, so this is the body the collider has now and not the one at the time
    // of the contact.
    c.rigidbody = other.attachedRigidbody();
}

} // namespace

void PhysicsWorld::DeliverEvents() {
    std::vector<Event> events;
    // Taken out before the first callback, so a callback that leads back here delivers nothing
    // twice and the list being walked does not change.
    events.swap(events_);
    for (const Event& e : events)
        Deliver(e);
}

void PhysicsWorld::Deliver(const Event& e) {
    for (int side = 0; side < 2; ++side) {
        // Both colliders are fetched again for each side, since callbacks of the first side may
        // have destroyed one of them; the second side is then not told.
        Collider* self = (side == 0 ? e.a : e.b).get();
        Collider* other = (side == 0 ? e.b : e.a).get();
        if (!self || !other) return;
        // Each side gets its own copy with normals and velocity as seen from there. For trigger
        // events it is empty and unused.
        Collision info = side == 0 ? e.forA : e.forB;
        Fill(info, *other);
        for (Object* o : Receivers(*self)) {
            ForEachComponent(*o, [&](Component& c) {
                switch (e.kind) {
                case EventKind::TriggerEnter:
                    c.OnTriggerEnter(*other);
                    break;
                case EventKind::TriggerExit:
                    c.OnTriggerExit(*other);
                    break;
                case EventKind::CollisionEnter:
                    c.OnCollisionEnter(info);
                    break;
                }
            });
        }
    }
}

// ---- queries ----

namespace {

// Where the segment from..to (in the box's frame) enters a box of half extents `half`: the fraction
// along the segment and the outward normal of the face it crosses. No hit when it starts inside.
bool SegmentEntersBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& fraction,
                      btVector3& normal) {
    btVector3 d = to - from;
    // The segment is inside the box between its latest entry and its earliest exit over the three
    // axes. From (-3, 0, 0) to (1, 0, 0) with half extents 1, x gives 0.5 and 1, so the fraction
    // is 0.5 and the normal (-1, 0, 0).
    btScalar enter = 0, leave = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // The segment runs parallel to these two faces: dividing by d would be useless, and it can
        // hit only if it starts between them.
        if (std::fabs(d[i]) < 1e-12) {
            if (from[i] < -half[i] || from[i] > half[i]) return false;
            continue;
        }
        btScalar a = (-half[i] - from[i]) / d[i], b = (half[i] - from[i]) / d[i];
        if (a > b) std::swap(a, b);
        // Only an entry beyond the start point sets the axis, so a segment that starts inside
        // leaves it at -1.
        if (a > enter) enter = a, axis = i;
        leave = std::min(leave, b);
        if (enter > leave) return false;
    }
    if (axis < 0) return false; // starts inside
    fraction = enter;
    normal = btVector3(0, 0, 0);
    // The face that is entered looks against the direction of travel.
    normal[axis] = d[axis] > 0 ? -1 : 1;
    return true;
}

// Collects the closest hit together with the child index SlotOf needs, and can leave out one body
// with everything that belongs to it.
struct RayQuery : btCollisionWorld::ClosestRayResultCallback {
    const BodySlot* ignore;
    int childIndex = -1;
    RayQuery(const btVector3& from, const btVector3& to, const BodySlot* ign)
        : ClosestRayResultCallback(from, to), ignore(ign) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (ignore) {
            // Two tests are needed: the body itself is one Bullet object, while the triggers
            // riding on it are separate ones that only point at its slot.
            if (o->getUserIndex() == kBodyOwner && o->getUserPointer() == ignore) return false;
            if (o->getUserIndex() == kColliderOwner &&
                static_cast<const ColliderSlot*>(o->getUserPointer())->body == ignore)
                return false;
        }
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        // Bullet's iterative ray cast now and then misses a large box (a ground slab) far from the
        // origin, which drops a wheel off the road for a step; a box is met exactly here instead.
        if (o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        // Bullet declares this function const, but the hit has to be recorded here. Returning
        // false afterwards keeps Bullet from casting against the box a second time.
        const_cast<RayQuery*>(this)->HitBox(*o);
        return false;
    }
    void HitBox(const btCollisionObject& o) {
        const auto& box = static_cast<const btBoxShape&>(*o.getCollisionShape());
        btTransform toLocal = o.getWorldTransform().inverse();
        btScalar fraction = 0;
        btVector3 normal;
        // Testing in the box's own frame does not change the fraction along the segment, so it can
        // be compared with the closest hit so far.
        if (!SegmentEntersBox(toLocal * m_rayFromWorld, toLocal * m_rayToWorld,
                              box.getHalfExtentsWithMargin(), fraction, normal) ||
            fraction > m_closestHitFraction)
            return;
        btCollisionWorld::LocalRayResult r(&o, nullptr, o.getWorldTransform().getBasis() * normal, fraction);
        // The normal was already turned into world axes above, hence true.
        addSingleResult(r, true);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        // For a compound Bullet puts the child's index here; without shape info it becomes -1. It
        // is set anew with each closer hit and so belongs to the closest one in the end.
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return f;
    }
};

} // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
                           QueryTriggers triggers, const Rigidbody* ignore) {
    // Colliders and bodies added or changed since the last step are built first, so the ray can
    // meet them.
    Sync();
    Vec3 dir = direction.Normalized();
    // Written as a negation so that NaN is refused along with zero and negative distances.
    if (dir == Vec3{} || !(maxDistance > 0)) return false;
    // Bullet casts between two points and needs a finite end, so the infinite default distance is
    // cut to 100000 units.
    float reach = std::min(maxDistance, 1.0e5f);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    RayQuery query(from, to, ignore ? ignore->slot_ : nullptr);
    query.m_collisionFilterGroup = btBroadphaseProxy::DefaultFilter;
    // The sub-simplex cast loses precision on large boxes (a ground slab); the GJK cast does not.
    query.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    // Triggers were added with this group as their mask; without it the ray passes through them.
    if (triggers == QueryTriggers::Collide) query.m_collisionFilterGroup |= physics::kTriggerQuery;
    world_->rayTest(from, to, query);
    if (!query.hasHit()) return false;
    ColliderSlot* s = SlotOf(query.m_collisionObject, query.childIndex);
    if (!s || !s->collider) return false;
    if (hit) {
        hit->point = FromBt(query.m_hitPointWorld);
        hit->normal = FromBt(query.m_hitNormalWorld).Normalized();
        // The fraction runs along the shortened segment, so it is multiplied by reach and not by
        // maxDistance: 0.25 of 40 is 10.
        hit->distance = query.m_closestHitFraction * reach;
        hit->collider = s->collider;
        hit->rigidbody = s->collider->attachedRigidbody();
    }
    return true;
}

} // namespace engine
