#pragma once
// Turns finger or mouse drags into orbits of the OrbitCamera on the same object. An on-screen drag
// surface of the game passes its drag events here.
#include "engine/core/Component.h"

namespace engine {
struct PointerEventData;
template <class T> class TypeBuilder;
} // namespace engine

namespace vehiclekit {

class OrbitCamera;

class CameraDragHandler : public engine::Component {
public:
    float yawPerPixel = 0.3f;   // degrees of yaw per pixel dragged sideways
    float pitchPerPixel = 0.2f; // degrees of pitch per pixel dragged up or down
    bool invertPitch = false;

    // One drag movement: its delta turns the camera.
    void OnDrag(const engine::PointerEventData& e);
    void OnEndDrag(const engine::PointerEventData& e);
    bool dragging() const { return dragging_; }

    static void Register(engine::TypeBuilder<CameraDragHandler>& t);

private:
    bool dragging_ = false;
};

// Registers OrbitCamera and CameraDragHandler (also called by the package's own registration).
void RegisterCameraTypes();

} // namespace vehiclekit
