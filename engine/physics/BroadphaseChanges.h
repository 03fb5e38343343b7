#pragma once
// Which objects' boxes in a Bullet world's broadphase tree changed since the last look. The tree
// meets a box query with exactly the objects whose stored boxes overlap it, so a query of a box that
// has not moved since the last look meets the same objects as then, except for those that changed.
// The world's broadphase must be a btDbvtBroadphase (its stored boxes are the tree's leaves).
#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine::physics {

class BroadphaseChanges {
public:
    // Compares every object's stored box with the last look. False on the first look and whenever
    // objects were added or removed since: nothing is known about changes then.
    bool Look(const btCollisionWorld& world);
    // The objects whose stored boxes changed since the last look, in address order.
    const std::vector<const btCollisionObject*>& changed() const { return changed_; }
    bool Changed(const btCollisionObject* o) const;
    // The box the broadphase keeps for an object (its own box, often grown for the next steps).
    static const btDbvtVolume& StoredBox(const btCollisionObject& o);

private:
    struct Box {
        const btCollisionObject* object;
        btVector3 lo, hi;
    };
    std::vector<Box> boxes_;
    std::vector<const btCollisionObject*> changed_;
    bool known_ = false;
};

} // namespace engine::physics
