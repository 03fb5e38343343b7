#pragma once
// The physics world of one scene (scene.Extension<PhysicsWorld>()): the Bullet world, the bodies
// and colliders of the scene's objects, and the trigger and contact pairs of the last step.
//
// Colliders and bodies register themselves while enabled. Structural changes (a collider added,
// a body removed, a kinematic switch) are collected and applied before the next step or query.
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/physics/BroadphaseChanges.h"
#include "engine/physics/Collision.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

enum class QueryTriggers { Ignore, Collide };

namespace physics {

// Collision filter bits beyond Bullet's defaults: trigger volumes form their own group, which only
// the trigger query sees, so that they never make broadphase pairs and rays skip them; debris
// bodies form another, which meets static colliders and itself only.
enum FilterBits : int { kTriggerGroup = 1 << 6, kTriggerQuery = 1 << 7, kDebrisGroup = 1 << 8 };

struct BodySlot;

// What a trigger's last query found against one object near it, kept while neither moves.
struct TriggerCandidate {
    const btCollisionObject* other = nullptr;
    btTransform otherPose;
    std::vector<int> hits; // child indices of `other` touching the trigger; empty: none
};

struct ColliderSlot {
    Collider* collider = nullptr; // null once the collider left the world
    uint32_t id = 0;
    size_t index = 0;
    BodySlot* body = nullptr;
    bool trigger = false;
    std::unique_ptr<btCollisionShape> shape;
    Vec3 scale{1, 1, 1};
    bool builtOnBody = false;
    std::unique_ptr<btCollisionObject> standalone; // static solids and every trigger
    bool inWorld = false;
    int childIndex = -1;
    uint64_t version = 0;
    bool dirty = true;
    bool shapeDirty = true;
    // Triggers: the objects near it at the last query and where it stood then.
    std::vector<TriggerCandidate> nearby;
    btTransform queriedPose;
    uint64_t queriedShapes = 0; // the world's shape count at that query
    uint64_t queriedStep = 0;   // the world's step count at that query
    bool queried = false;
};

struct BodySlot {
    Rigidbody* rb = nullptr; // null once the body left the world
    uint32_t id = 0;
    size_t index = 0;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCompoundShape> compound;
    bool direct = false; // the body uses its lone collider's shape itself, not the compound
    std::unique_ptr<btCollisionShape> placeholder;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderSlot*> solids; // compound children, in child order
    std::vector<ColliderSlot*> triggers;
    bool inWorld = false;
    bool kinematic = false;
    bool debris = false;
    bool dirty = true;
    uint64_t version = 0;
    Vec3 preStepVelocity;
};

} // namespace physics

class PhysicsWorld : public SceneExtension {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void BodyChanged(Rigidbody& rb);

    // One simulation step: scripted moves and queued forces in, simulation, poses out, then the
    // step's trigger and contact changes are queued for DeliverEvents.
    void Step(float dt);
    void DeliverEvents();

    void SetGravity(const Vec3& g);
    Vec3 gravity() const { return gravity_; }
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
                 QueryTriggers triggers = QueryTriggers::Collide, const Rigidbody* ignore = nullptr);
    // Whether a solid collider of the body touched anything in the last step (contacts, not triggers).
    bool Touching(const Rigidbody& rb) const;
    // Applies pending structural changes now (steps and queries do it themselves).
    void Sync();

    btDiscreteDynamicsWorld& bullet() { return *world_; }
    int bodyCount() const { return int(bodies_.size()); }
    int colliderCount() const { return int(colliders_.size()); }

    // Pose helpers shared with the components.
    static btTransform ObjectPose(const Transform& t);
    btTransform BodyPose(const Rigidbody& rb) const;

private:
    struct Pair {
        uint64_t key;
        physics::ColliderSlot* a;
        physics::ColliderSlot* b;
        const btPersistentManifold* manifold; // contact pairs only, valid during the step
        bool operator<(const Pair& o) const { return key < o.key; }
    };
    enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };
    struct Event {
        EventKind kind;
        Ref<Collider> a, b;
        Collision forA, forB;
    };

    void MarkCollider(physics::ColliderSlot& s);
    void MarkBody(physics::BodySlot& s);
    physics::BodySlot* FindOwner(const Collider& c) const;
    void UpdateCollider(physics::ColliderSlot& s);
    void DropCollider(physics::ColliderSlot& s);
    void Attach(physics::ColliderSlot& s, physics::BodySlot* owner, bool trigger);
    void Detach(physics::ColliderSlot& s);
    void BuildStandalone(physics::ColliderSlot& s);
    void RemoveStandalone(physics::ColliderSlot& s);
    void RebuildBody(physics::BodySlot& b);
    void RemoveBodyFromWorld(physics::BodySlot& b);
    void FreeDropped();
    btTransform ColliderPose(const Collider& c) const;
    btTransform LocalPose(const physics::BodySlot& b, const Collider& c) const;

    void PrepareBodies(float dt);
    void ApplyPending(physics::BodySlot& b, float dt);
    void MoveStandalones();
    void WriteBack();
    void RecordVersions(physics::BodySlot& b);
    void FindTriggerPairs(std::vector<Pair>& out);
    void QueryTrigger(physics::ColliderSlot& t);
    void FindContactPairs(std::vector<Pair>& out);
    void QueueTriggerChanges(std::vector<Pair>& now);
    void QueueContactChanges(std::vector<Pair>& now);
    Collision Describe(const Pair& p, bool forA) const;
    physics::ColliderSlot* SlotOf(const btCollisionObject* o, int childIndex) const;
    void Deliver(const Event& e);
    void ForgetPairsOf(const physics::ColliderSlot& s);

    Scene& scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    Vec3 gravity_{0, -9.81f, 0};

    std::vector<std::unique_ptr<physics::ColliderSlot>> colliders_;
    std::vector<std::unique_ptr<physics::BodySlot>> bodies_;
    std::vector<physics::ColliderSlot*> dirtyColliders_;
    std::vector<physics::BodySlot*> dirtyBodies_;
    bool dirty_ = false;
    uint64_t shapeChanges_ = 0;                              // grows when a body's compound changes in place
    std::vector<std::unique_ptr<btCollisionShape>> retired_; // replaced shapes, freed once bodies are rebuilt
    uint32_t nextId_ = 1;

    uint64_t steps_ = 0;
    physics::BroadphaseChanges boxChanges_; // since the last step's trigger queries
    bool boxChangesKnown_ = false;

    std::vector<Pair> triggerPairs_, contactPairs_;
    std::vector<Event> events_;
};

} // namespace engine
