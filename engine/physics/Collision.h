#pragma once
// What a contact callback receives: the other party of a new contact and how the two met.
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Object;
class Transform;

struct ContactPoint {
    Vec3 point;
    Vec3 normal;      // points from the other party toward the receiver
    float separation; // negative while the two overlap
};

struct Collision {
    Collider* collider = nullptr;   // the other party's collider
    Rigidbody* rigidbody = nullptr; // the other party's body; null for a static collider
    Vec3 relativeVelocity;          // other party's velocity minus the receiver's, at first touch
    Vec3 impulse;                   // total impulse the solver applied to the receiver this step
    std::vector<ContactPoint> contacts;

    // The other party's collider object, and its body's object (or the collider's when static).
    Object& gameObject() const;
    Transform& transform() const;
};

} // namespace engine
