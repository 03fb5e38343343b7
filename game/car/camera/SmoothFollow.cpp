/*
 * Trails a target by easing the camera's heading and height separately, then placing it at the
 * full horizontal distance behind that heading and turning it to the target.
 */
#include "game/car/camera/SmoothFollow.h"

#include "engine/core/Engine.h"
#include "game/common/Tags.h"

namespace game {

using namespace engine;

void SmoothFollow::FixedUpdate() {
    if (!target) {
        Object* pivot = FindWithTag(tags::CameraPivot);
        // Nothing moves until a pivot exists; the search repeats at the next step.
        if (!pivot) return;
        target = pivot;
    }
    Transform& goal = target->transform();
    Transform& self = transform();
    float dt = Time::deltaTime();
    float yaw = mathf::LerpAngle(self.eulerAngles().y, goal.eulerAngles().y, rotationDamping * dt);
    float y = mathf::Lerp(self.position().y, goal.position().y + height, heightDamping * dt);
    // Uses the eased yaw, not the target's own, so the camera swings round gradually in a turn.
    // Only x and z of the result are kept, as `y` was eased on its own.
    Vec3 behind = Quat::Euler(0, yaw, 0) * Vec3::Forward() * distance;
    Vec3 p = goal.position() - behind;
    self.SetPosition({p.x, y, p.z});
    self.LookAt(goal);
}

void SmoothFollow::AddCameraYOffset(float value) {
    Transform& t = target->transform();
    Vec3 e = t.localEulerAngles();
    // Replaces the yaw and keeps pitch and roll; the target must already be set.
    t.SetLocalEulerAngles({e.x, value, e.z});
}

void SmoothFollow::Register(TypeBuilder<SmoothFollow>& t) {
    t.field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .field("height", &SmoothFollow::height)
        .field("heightDamping", &SmoothFollow::heightDamping)
        .field("rotationDamping", &SmoothFollow::rotationDamping);
    t.op("AddCameraYOffset", &SmoothFollow::AddCameraYOffset);
}

} // namespace game
