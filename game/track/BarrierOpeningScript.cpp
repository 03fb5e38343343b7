/*
 * Swings a barrier's pivot between two angle limits. The trigger callbacks only set direction;
 * FixedUpdate does the turning, asking NextAngle for each driven axis and writing the result to
 * the pivot. LimitsOnSeam is a separate check on the configured limits and does not affect the
 * motion.
 */
#include "game/track/BarrierOpeningScript.h"

#include "engine/core/Engine.h"
#include "game/common/Tags.h"
#include "game/track/ColliderRoot.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// A limit closer than this to 0 or 360 counts as on the seam whatever the barrier's speed.
constexpr float kSeamMargin = 1.0f;
} // namespace

void BarrierOpeningScript::Register(engine::TypeBuilder<BarrierOpeningScript>& t) {
    t.field("barrierPivot", &BarrierOpeningScript::barrierPivot)
        .field("xAxis", &BarrierOpeningScript::xAxis)
        .field("yAxis", &BarrierOpeningScript::yAxis)
        .field("zAxis", &BarrierOpeningScript::zAxis)
        .field("rotationSpeed", &BarrierOpeningScript::rotationSpeed)
        .field("maxAngel", &BarrierOpeningScript::maxAngel)
        .field("minAngel", &BarrierOpeningScript::minAngel)
        .field("direction", &BarrierOpeningScript::direction)
        .field("isReverse", &BarrierOpeningScript::isReverse);
}

bool BarrierOpeningScript::OpensIt(const engine::Collider& other) {
    // The player's car carries "Car" on its root and an object has one tag, so it counts as a
    // player here too; anything else must be tagged "Player" in the scene.
    const engine::Object& root = ColliderRoot(other);
    return root.CompareTag(tags::Player) || root.CompareTag(tags::Car);
}

void BarrierOpeningScript::OnTriggerEnter(engine::Collider& other) {
    if (OpensIt(other)) direction = 1;
}

void BarrierOpeningScript::OnTriggerExit(engine::Collider& other) {
    if (OpensIt(other)) direction = -1;
}

// The limit is tested before the step, not clamped after it, so the angle can end up to one step
// past: with maxAngel 90 and s 2, 89 becomes 91 and then stays. In reverse maxAngel is the smaller
// limit, for example opening from 350 down to 270.
float BarrierOpeningScript::NextAngle(float a, float s) const {
    if (!isReverse) {
        if (direction == 1 && a < maxAngel) return a + s;
        if (direction == -1 && a > minAngel) return a - s;
    } else {
        if (direction == 1 && a > maxAngel) return a - s;
        if (direction == -1 && a < minAngel) return a + s;
    }
    return a;
}

bool BarrierOpeningScript::LimitsOnSeam(float step) const {
    // Two steps of travel leave room for the overshoot: at 90 degrees per second and 0.02 s that
    // is 3.6 degrees, while slow barriers use kSeamMargin. Closing from 1 toward 0 by 1.8 gives
    // -0.8, which reads back as 359.2 and is again above the limit.
    const float margin = std::max(kSeamMargin, std::fabs(rotationSpeed) * step * 2);
    auto onSeam = [margin](float limit) {
        // The second fmod brings negative limits into [0, 360): -10 becomes 350, and 360 becomes
        // 0.
        float wrapped = std::fmod(std::fmod(limit, 360.0f) + 360.0f, 360.0f);
        return wrapped < margin || wrapped > 360.0f - margin;
    };
    return onSeam(minAngel) || onSeam(maxAngel);
}

void BarrierOpeningScript::FixedUpdate() {
    engine::Object* pivot = barrierPivot.get();
    if (!pivot) return;
    const float s = engine::Time::deltaTime() * rotationSpeed;
    engine::Transform& t = pivot->transform();
    const bool driven[3] = {xAxis, yAxis, zAxis};
    for (int axis = 0; axis < 3; ++axis) {
        if (!driven[axis]) continue;
        // Read afresh for each axis, so the write for one axis is included when the next is
        // turned.
        engine::Vec3 e = t.localEulerAngles();
        float* angle = axis == 0 ? &e.x : axis == 1 ? &e.y : &e.z;
        float next = NextAngle(*angle, s);
        // NextAngle returns its input untouched at a limit or when still, so exact comparison is
        // enough and a resting pivot is not written to.
        if (next == *angle) continue;
        *angle = next;
        t.SetLocalEulerAngles(e);
    }
}

} // namespace game
