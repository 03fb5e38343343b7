#pragma once
// Conversions between the engine's math types and Bullet's. Both use the same component layout
// (x, y, z and a Hamilton quaternion), so the conversions are plain copies.
#include "engine/core/Math.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine::bullet {

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform Pose(const Vec3& p, const Quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

} // namespace engine::bullet
