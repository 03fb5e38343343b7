#pragma once
// The on-screen driving controls of a driving scene, on the object tagged "Canves" (beside
// VehicleMenu and the HUD controller). It holds the values the pedals and buttons write, which the
// car takes through its MobileInputGet every physics step (LR_Control and Air_LR_Control set the
// car's held steering and air roll directly); chooses between tilt and button steering (stored
// under "GameMode"); and serves the pause, repair, reset and camera-slider buttons and the device
// back key (also a gamepad's B, Back and Start buttons).
//
// Scene fields:
//   pausePanel               the pause panel object (shown and hidden here)
//   leftButton, rightButton  the on-screen steering buttons (objects; shown only in button mode)
//   tiltCtrl, buttonCtrl     the pause panel's two scheme Buttons; the Image on each button's object
//                            is drawn opaque for the active scheme and at 60 % for the other
// Expected elsewhere in the scene: an object named "Slider" with a Slider (the camera slider, for
// CamSlider) and an object named "Main Camera" with a BasicCameraInput.
// Button bindings: SetAccel/SetBrake/SetEbrake (float 0..1), SetSteer (float -1..1), SetBoost
// (bool), LR_Control/Air_LR_Control (float), Pause, RepairCar, ResetCarPos, Resetpos,
// PausePanelControl (text "Tilt" or "Button"), CamSlider (on the slider's value change).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace engine {
class Button;
}

namespace game {

class MobileInput : public engine::Component {
public:
    engine::Ref<engine::Object> pausePanel;
    engine::Ref<engine::Object> car;
    engine::Ref<engine::Object> leftButton, rightButton;
    bool check = false;
    bool _Accelerometer = false;
    float accel = 0;
    float brake = 0;
    float steer = 0;
    float ebrake = 0;
    bool boost = false;
    engine::Ref<engine::Button> tiltCtrl, buttonCtrl;

    void Start() override;
    void Update() override;

    void SetAccel(float f);
    void SetBrake(float f);
    void SetSteer(float f);
    void SetEbrake(float f);
    void SetBoost(bool b);
    void LR_Control(float _setSteer);
    void Air_LR_Control(float _airSteer);
    void Pause();
    void RepairCar();
    void ResetCarPos();
    void Resetpos();
    void SetControl(std::string mode);
    void PausePanelControl(std::string mode);
    void ControlsInit();
    void CamSlider();

    static void Register(engine::TypeBuilder<MobileInput>& t);

private:
    engine::Object& FindCar();
    void LookUpCarOnce();
    void ShowSteeringButtons(bool show);
};

} // namespace game
