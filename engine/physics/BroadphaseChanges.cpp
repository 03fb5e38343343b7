/*
 * Keeps a snapshot of the broadphase boxes, slot by slot in the order of the world's object array,
 * and compares the present boxes with it. The snapshot is refreshed during the comparison, even
 * when that fails, so the next look has a base.
 */
#include "engine/physics/BroadphaseChanges.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>

namespace engine::physics {

namespace {
bool SamePoint(const btVector3& a, const btVector3& b) {
    return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}
} // namespace

const btDbvtVolume& BroadphaseChanges::StoredBox(const btCollisionObject& o) {
    return static_cast<const btDbvtProxy*>(o.getBroadphaseHandle())->leaf->volume;
}

bool BroadphaseChanges::Look(const btCollisionWorld& world) {
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    bool same = known_ && boxes_.size() == size_t(objects.size());
    changed_.clear();
    boxes_.resize(size_t(objects.size()));
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        const btDbvtVolume& v = StoredBox(*o);
        Box& b = boxes_[size_t(i)];
        // Another object in this slot means the array was rearranged. The loop still runs on, to
        // refresh the snapshot.
        if (b.object != o) same = false;
        if (same && !(SamePoint(v.Mins(), b.lo) && SamePoint(v.Maxs(), b.hi))) changed_.push_back(o);
        b = {o, v.Mins(), v.Maxs()};
    }
    if (!same) changed_.clear();
    // Changed searches this list by halving, which needs address order.
    std::sort(changed_.begin(), changed_.end());
    known_ = true;
    return same;
}

bool BroadphaseChanges::Changed(const btCollisionObject* o) const {
    return std::binary_search(changed_.begin(), changed_.end(), o);
}

} // namespace engine::physics
