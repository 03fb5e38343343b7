#pragma once
// On the object named "Main Camera": turns the view by the camera slider's value (MobileInput's
// CamSlider passes it). With the stored "cam_Option" 2 it turns the SmoothFollow's target; with any
// other value (the default 1) it writes the look inputs of the OrbitCamera.
// The same object needs an OrbitCamera and/or a SmoothFollow; both are taken when it starts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace vehiclekit {
class OrbitCamera;
}

namespace game {

class SmoothFollow;

class BasicCameraInput : public engine::Component {
public:
    engine::Ref<vehiclekit::OrbitCamera> cam;
    engine::Ref<SmoothFollow> cam2;

    void Start() override;
    void CameraControl(float value);
    static void Register(engine::TypeBuilder<BasicCameraInput>& t);

private:
    void TurnFollowTarget(float v);
    void TurnOrbit(float v);
};

} // namespace game
