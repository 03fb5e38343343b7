/*
 * Passes a request for a screenshot on to whichever camera is the main one at the moment of the
 * call. Without such a camera, or without the tool on it, a warning is logged and nothing is
 * taken.
 */
#include "devtools/MainCameraShot.h"

#include "devtools/screenshots_.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace tools {

void MainCameraShot::Register(engine::TypeBuilder<MainCameraShot>& t) {
    t.op("TakeHiResShot", &MainCameraShot::TakeHiResShot);
}

void MainCameraShot::TakeHiResShot() {
    engine::Camera* camera = engine::Camera::main();
    auto* shots = camera ? camera->GetComponent<screenshots_>() : nullptr;
    if (!shots) {
        engine::Log::Warning("Screenshot not taken: the main camera has no screenshots_");
        return;
    }
    shots->TakeHiResShot();
}

} // namespace tools
