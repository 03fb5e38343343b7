#include "vehiclekit/OrbitCamera.h"

#include "engine/core/Engine.h"
#include "engine/data/TypeBuilder.h"

#include <cmath>

namespace vehiclekit {

using namespace engine;

namespace {
// Heading of a direction about the world y axis, degrees.
float Heading(const Vec3& forward) {
    return std::atan2(forward.x, forward.z) * kRad2Deg;
}
float Ease(float rate, float dt) {
    return 1.0f - std::exp(-rate * dt);
}
} // namespace

Object* OrbitCamera::Target() {
    if (!target && !targetTag.empty()) target = FindWithTag(targetTag);
    return target.get();
}

float OrbitCamera::WantedLookOffset() const {
    float side = mathf::Clamp(lookX, -1.0f, 1.0f);
    float away = 1.0f - mathf::Clamp01(lookY);
    return side * away * lookAngle;
}

void OrbitCamera::Orbit(float yawDegrees, float pitchDegrees) {
    dragYaw_ += yawDegrees;
    dragPitch_ = mathf::Clamp(dragPitch_ + pitchDegrees, minPitch - pitch, maxPitch - pitch);
    sinceDrag_ = 0;
}

void OrbitCamera::Snap() {
    Object* t = Target();
    if (!t) return;
    yaw_ = Heading(t->transform().forward());
    lookOffset_ = WantedLookOffset();
    dragYaw_ = dragPitch_ = 0;
    placed_ = true;
    Place();
}

void OrbitCamera::LateUpdate() {
    Object* t = Target();
    if (!t) return;
    if (!placed_) return Snap();
    float dt = Time::deltaTime();
    yaw_ = mathf::LerpAngle(yaw_, Heading(t->transform().forward()), Ease(followRate, dt));
    lookOffset_ = mathf::Lerp(lookOffset_, WantedLookOffset(), Ease(lookRate, dt));
    sinceDrag_ += dt;
    if (sinceDrag_ > dragReturnDelay) {
        float back = Ease(dragReturnRate, dt);
        dragYaw_ = mathf::Lerp(dragYaw_, 0, back);
        dragPitch_ = mathf::Lerp(dragPitch_, 0, back);
    }
    Place();
}

void OrbitCamera::Place() {
    Object* t = target.get();
    Vec3 pivot = t->transform().position() + Vec3::Up() * height;
    float p = mathf::Clamp(pitch + dragPitch_, minPitch, maxPitch);
    Quat view = Quat::Euler(p, yaw_ + lookOffset_ + dragYaw_, 0);
    transform().SetPositionAndRotation(pivot - view * Vec3::Forward() * distance, view);
}

void OrbitCamera::Register(TypeBuilder<OrbitCamera>& t) {
    t.field("target", &OrbitCamera::target)
        .field("targetTag", &OrbitCamera::targetTag)
        .field("distance", &OrbitCamera::distance)
        .field("height", &OrbitCamera::height)
        .field("pitch", &OrbitCamera::pitch)
        .field("followRate", &OrbitCamera::followRate)
        .field("lookAngle", &OrbitCamera::lookAngle)
        .field("lookRate", &OrbitCamera::lookRate)
        .field("minPitch", &OrbitCamera::minPitch)
        .field("maxPitch", &OrbitCamera::maxPitch)
        .field("dragReturnDelay", &OrbitCamera::dragReturnDelay)
        .field("dragReturnRate", &OrbitCamera::dragReturnRate)
        .field("lookX", &OrbitCamera::lookX)
        .field("lookY", &OrbitCamera::lookY);
    t.op("Snap", &OrbitCamera::Snap);
}

} // namespace vehiclekit
