/*
 * Scales pointer movement from pixels to degrees and hands it to the orbit camera, while a flag
 * tells callers whether a drag is under way. The flag rises with the first movement, even where
 * there is no camera, and falls when the drag ends.
 */
#include "vehiclekit/CameraDragHandler.h"

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/PointerEvents.h"
#include "vehiclekit/OrbitCamera.h"

namespace vehiclekit {

using namespace engine;

void CameraDragHandler::OnDrag(const PointerEventData& e) {
    dragging_ = true;
    auto* cam = GetComponent<OrbitCamera>();
    if (!cam) return;
    // The scene follows the finger: dragging up (screen y grows upward) lowers the view toward the road.
    float pitch = -e.delta.y * pitchPerPixel * (invertPitch ? -1.0f : 1.0f);
    // With the default factors, 10 pixels right and 10 up give 3 degrees of yaw and -2 of pitch.
    cam->Orbit(e.delta.x * yawPerPixel, pitch);
}

void CameraDragHandler::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void CameraDragHandler::Register(TypeBuilder<CameraDragHandler>& t) {
    t.field("yawPerPixel", &CameraDragHandler::yawPerPixel)
        .field("pitchPerPixel", &CameraDragHandler::pitchPerPixel)
        .field("invertPitch", &CameraDragHandler::invertPitch);
}

void RegisterCameraTypes() {
    RegisterType<OrbitCamera>("OrbitCamera");
    RegisterType<CameraDragHandler>("CameraDragHandler");
}

} // namespace vehiclekit
