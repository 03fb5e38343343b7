/*
 * Turns one slider value into a camera turn by one of two routes. The follow route sets the yaw of
 * the SmoothFollow's target directly; the orbit route only writes look inputs on the OrbitCamera.
 */
#include "game/car/camera/BasicCameraInput.h"

#include "engine/core/Engine.h"
#include "game/car/camera/SmoothFollow.h"
#include "game/common/StoredKeys.h"
#include "vehiclekit/OrbitCamera.h"

namespace game {

using namespace engine;

namespace {
constexpr int kFollowCamera = 2;
}

void BasicCameraInput::Start() {
    cam = GetComponent<vehiclekit::OrbitCamera>();
    cam2 = GetComponent<SmoothFollow>();
}

void BasicCameraInput::CameraControl(float value) {
    // Read at each call, so a changed option applies from the next slider value on.
    if (ReadPref(keys::CameraOption) == kFollowCamera)
        TurnFollowTarget(value);
    else
        TurnOrbit(value);
}

void BasicCameraInput::TurnFollowTarget(float v) {
    Object* t = cam2->target.get();
    if (!t) return;
    bool centred = v > -0.1f && v < 0.1f;
    // The angle is absolute, not added: 0.5 gives a yaw of 25 degrees, and pitch and roll become
    // 0.
    t->transform().SetEulerAngles({0, centred ? 0.0f : 50 * v, 0});
}

// The dead zone reaches from -0.1 up to 0.3.
void BasicCameraInput::TurnOrbit(float v) {
    vehiclekit::OrbitCamera& orbit = *cam;
    if (v > -0.1f && v < 0.3f) {
        orbit.lookX = 0;
        orbit.lookY = 0;
    } else if (v < -0.1f) {
        // lookX gives only the direction; the slider's amount goes into lookY, so -0.4 gives lookX
        // 1 and lookY 0.6.
        orbit.lookX = 1;
        orbit.lookY = v + 1;
    } else {
        orbit.lookX = -1;
        orbit.lookY = 1 - v;
    }
}

void BasicCameraInput::Register(TypeBuilder<BasicCameraInput>& t) {
    t.field("cam", &BasicCameraInput::cam).field("cam2", &BasicCameraInput::cam2);
    t.op("CameraControl", &BasicCameraInput::CameraControl);
}

} // namespace game
