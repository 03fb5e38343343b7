/*
 * Places the view from three separate yaw parts (the target's heading, the look inputs and the
 * drag), each eased on its own and summed only in Place. The first LateUpdate with a target snaps
 * there; later ones ease, place, check for a landing and then shake. The shake must come last: it
 * is added to the transform, and the next Place overwrites it, so offsets never pile up.
 */
#include "vehiclekit/OrbitCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "vehiclekit/Vehicle.h"

#include <cmath>

namespace vehiclekit {

using namespace engine;

namespace {
// Heading of a direction about the world y axis, degrees.
float Heading(const Vec3& forward) {
    return std::atan2(forward.x, forward.z) * kRad2Deg;
}
float Ease(float rate, float dt) {
    // Share of the remaining gap to close in this frame. The exponential makes the result
    // independent of frame rate: at rate 4 a frame of 0.02 s closes about 7.7%, the same as two
    // frames of 0.01 s. A dt of 0 closes nothing.
    return 1.0f - std::exp(-rate * dt);
}
// Share of a shake left after `age` seconds: falls as a square to 0 at `length`.
float ShakeDecay(float age, float length) {
    float t = mathf::Clamp01(age / std::max(length, 0.01f));
    return (1 - t) * (1 - t);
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
    // Limits the sum of rest pitch and drag, not the drag alone: with the defaults the drag stays
    // within -17 to 58 degrees. Without this, drag beyond the limit would build up unseen and have
    // to be undone first.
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
    WatchLanding(*t);
    ApplyShake(dt);
}

void OrbitCamera::WatchLanding(Object& t) {
    auto* car = t.GetComponent<Vehicle>();
    if (!car || !landingShake) return;
    bool airborne = car->groundedWheels() == 0;
    if (airborne) {
        // Refreshed in each airborne frame, because at touch-down the ground has already taken the
        // falling speed away; the landing uses the last value from the air.
        fallSpeed_ = std::max(0.0f, -Dot(car->velocity(), car->worldUp()));
    } else if (wasAirborne_ && fallSpeed_ >= shakeMinSpeed) {
        // With the defaults a landing at 10 m/s gives 3.5 x 0.03 + 0.04 = 0.145 m.
        Shake((fallSpeed_ - shakeMinSpeed) * shakePerSpeed + 0.04f);
        Log::Infof("camera shake: {:.2f} m after a landing at {:.1f} m/s", shakeAmount_, fallSpeed_);
    }
    wasAirborne_ = airborne;
}

void OrbitCamera::Shake(float amount) {
    // Compares the new shake with what is left of the old one, so a small jolt cannot cut a big
    // one short and shakes do not add up. The larger then decays from the start again.
    shakeAmount_ = std::max(shakeAmount_ * ShakeDecay(shakeAge_, shakeTime), std::min(amount, shakeMost));
    shakeAge_ = 0;
}

void OrbitCamera::ApplyShake(float dt) {
    if (shakeAmount_ <= 0 || dt <= 0) return; // paused: the view holds still, unshaken
    shakeAge_ += dt;
    float left = ShakeDecay(shakeAge_, shakeTime);
    if (left <= 0) {
        shakeAmount_ = 0;
        return;
    }
    // Two sines of unrelated frequencies: a jolt that looks random and is the same every run.
    float a = shakeAmount_ * left, phase = shakeAge_ * 2 * kPi;
    Vec3 offset = transform().up() * (std::sin(phase * 23) * a) +
                  transform().right() * (std::sin(phase * 17 + 1.3f) * a * 0.6f);
    transform().SetPosition(transform().position() + offset);
}

// Reads target without a check, so callers must first have got an object from Target.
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
        .field("lookY", &OrbitCamera::lookY)
        .field("landingShake", &OrbitCamera::landingShake)
        .field("shakeMinSpeed", &OrbitCamera::shakeMinSpeed)
        .field("shakePerSpeed", &OrbitCamera::shakePerSpeed)
        .field("shakeMost", &OrbitCamera::shakeMost)
        .field("shakeTime", &OrbitCamera::shakeTime);
    t.op("Snap", &OrbitCamera::Snap);
}

} // namespace vehiclekit
