/*
 * Connects the HUD's buttons and sliders to the car, the camera and the pause panel through
 * operations registered by name. The pedal and steering setters only store limited values in
 * fields, while LR_Control and Air_LR_Control act on the Vehicle directly. The steering scheme
 * lives in a stored preference: SetControl and PausePanelControl write it, and ControlsInit reads
 * it back to tint the two scheme buttons. Pausing moves the panel and the time scale together.
 */
#include "game/car/controls/MobileInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/car/camera/BasicCameraInput.h"
#include "game/car/controls/MobileInputGet.h"
#include "game/car/sounds/ClickSound.h"
#include "game/car/spawn/VehicleDebug.h"
#include "game/common/ControlBindings.h"
#include "game/common/ControlOptions.h"
#include "game/common/HudLink.h"
#include "game/common/StoredKeys.h"
#include "game/common/Tags.h"
#include "vehiclekit/Vehicle.h"

#include <string>
#include <utility>

namespace game {

using namespace engine;

namespace {
constexpr Color kActive{1, 1, 1, 1};
// The same white at 60% opacity, which dims the scheme not in use.
constexpr Color kInactive{1, 1, 1, 0.6f};

void Tint(const Ref<Button>& button, const Color& c) {
    Require(button->object().GetComponent<Image>(), "the scheme button's image")->color = c;
}
// A left-handed layout: the HUD's pedals and steering buttons change sides of the screen (mirrored
// across it), the steering pairs keep left before right.
RectTransform* HudControl(Object& canvas, const char* name) {
    Object* control = canvas.FindChild(std::string("HUD/") + name);
    // A control the HUD lacks gives null, which the mirroring and swapping below skip.
    return control ? control->GetComponent<RectTransform>() : nullptr;
}
void Mirror(RectTransform& rt) {
    // Copies are needed because each new anchor comes from the opposite old one: 0.1 to 0.3
    // becomes 0.7 to 0.9, which keeps the minimum below the maximum.
    const Vec2 low = rt.anchorMin, high = rt.anchorMax;
    rt.anchorMin.x = 1 - high.x;
    rt.anchorMax.x = 1 - low.x;
    rt.pivot.x = 1 - rt.pivot.x;
    // An offset of 40 to the right of the anchor becomes 40 to the left of the mirrored one.
    rt.anchoredPosition.x = -rt.anchoredPosition.x;
}
// Exchanges only the placement; nothing else about the two controls changes.
void SwapPlaces(RectTransform* a, RectTransform* b) {
    if (!a || !b) return;
    std::swap(a->anchorMin, b->anchorMin);
    std::swap(a->anchorMax, b->anchorMax);
    std::swap(a->pivot, b->pivot);
    std::swap(a->anchoredPosition, b->anchoredPosition);
}
void MirrorTouchControls(Object& canvas) {
    for (const char* name :
         {"Left", "Right", "Roll Left", "Roll Right", "Throttle", "Brake", "Boost", "Handbrake"})
        if (RectTransform* rt = HudControl(canvas, name)) Mirror(*rt);
    // Mirroring also reverses each pair: Left at 0.1 and Right at 0.2 land at 0.9 and 0.8. Trading
    // places puts Left at 0.8 and Right at 0.9, so left is again on the left.
    SwapPlaces(HudControl(canvas, "Left"), HudControl(canvas, "Right"));
    SwapPlaces(HudControl(canvas, "Roll Left"), HudControl(canvas, "Roll Right"));
}
vehiclekit::Vehicle& VehicleOf(Object& car) {
    return *Require(car.GetComponent<vehiclekit::Vehicle>(), "the car");
}
} // namespace

void MobileInput::Start() {
    ApplyStoredBindings();
    // Works on the current placement, so it must run once per loaded HUD; a second run would undo
    // the first.
    if (LeftHandedLayout()) MirrorTouchControls(object());
    // SetControl also stores the scheme, so a first run saves "Button", and ControlsInit below has
    // to come after it to tint from that value.
    SetControl(PlayerPrefs::GetString(keys::ControlScheme.name, "Button")); // no choice yet: the buttons
    // Makes the first steering call look the car up, whatever value the scene gave this field.
    check = true;
    ControlsInit();
}

void MobileInput::Update() {
    // The keys and buttons of the back action pause and resume (by default the back key, whose
    // escape reading a gamepad's B and Back also give, and a gamepad's Start).
    if (!engine::InputBindings::WentDown(engine::Action::Back)) return;
    // Over a level's result popup the back key does not open the pause panel.
    if (!pausePanel->activeSelf() && HudLink::ResultShown()) return;
    PlayClickAtCamera();
    // Flipped, not set, so the same key opens and closes the panel; the time scale goes from 1 to
    // 0 and back with it.
    pausePanel->SetActive(!pausePanel->activeSelf());
    Time::SetTimeScale(Time::timeScale() == 1.0f ? 0.0f : 1.0f);
}

void MobileInput::SetAccel(float f) {
    accel = mathf::Clamp(f, 0.0f, 1.0f);
}
void MobileInput::SetBrake(float f) {
    brake = mathf::Clamp(f, 0.0f, 1.0f);
}
// Steering has two directions, hence -1 to 1 where the pedals run from 0 to 1; -1.7 is stored as
// -1.
void MobileInput::SetSteer(float f) {
    steer = mathf::Clamp(f, -1.0f, 1.0f);
}
void MobileInput::SetEbrake(float f) {
    ebrake = mathf::Clamp(f, 0.0f, 1.0f);
}

// Boost brings full throttle with it, and its release sets accel to 0 whatever SetAccel stored
// before.
void MobileInput::SetBoost(bool b) {
    accel = 1;
    boost = b;
    if (!b) accel = 0;
}

// Searches anew at each call and refreshes `car`, so the repair, reset and pause panel actions
// reach the car now in the scene. An object with the car tag must exist, as the result is
// dereferenced.
Object& MobileInput::FindCar() {
    car = FindWithTag(tags::Car);
    return *car;
}

// The first direct-steering call looks the car up; later ones use what it found.
void MobileInput::LookUpCarOnce() {
    if (!check) return;
    car = FindWithTag(tags::Car);
    check = false;
}

void MobileInput::LR_Control(float _setSteer) {
    LookUpCarOnce();
    Log::Info("Value Of Steer : " + FloatToText(_setSteer));
    // Passed on as given: neither SetSteer's limits nor the `steer` field play a part here.
    VehicleOf(*car).SetSteering(_setSteer);
}

void MobileInput::Air_LR_Control(float _airSteer) {
    LookUpCarOnce();
    VehicleOf(*car).SetRoll(_airSteer);
}

void MobileInput::Pause() {
    HudLink::ShowInterstitial();
    PlayClickAtCamera();
    // Sets the paused state where the back key toggles it, so a repeated call keeps the game
    // paused.
    Time::SetTimeScale(0);
    pausePanel->SetActive(true);
}

void MobileInput::RepairCar() {
    HudLink::ShowInterstitial();
    Require(FindCar().GetComponent<VehicleDebug>(), "the car's VehicleDebug")->RepairCar();
}

void MobileInput::ResetCarPos() {
    HudLink::ShowInterstitial();
    Require(FindCar().GetComponent<VehicleDebug>(), "the car's VehicleDebug")->FlipVehicle();
}

// A second name for ResetCarPos, registered separately so that bindings to either one work.
void MobileInput::Resetpos() {
    ResetCarPos();
}

void MobileInput::ShowSteeringButtons(bool show) {
    leftButton->SetActive(show);
    rightButton->SetActive(show);
}

// Leaves the button tints alone; a caller that needs them current runs ControlsInit afterwards, as
// Start does.
void MobileInput::SetControl(std::string mode) {
    PlayClickAtCamera();
    if (mode == "Tilt") {
        ShowSteeringButtons(false);
        _Accelerometer = true;
    } else if (mode == "Button") {
        _Accelerometer = false;
        ShowSteeringButtons(true);
    }
    WritePref(keys::ControlScheme, mode);
}

// Besides the preference, this sets useAccelerometer on the car's own MobileInputGet, so the car
// must be in the scene for either scheme.
void MobileInput::PausePanelControl(std::string mode) {
    PlayClickAtCamera();
    if (mode == "Tilt") {
        ShowSteeringButtons(false);
        Require(FindCar().GetComponent<MobileInputGet>(), "the car's MobileInputGet")->useAccelerometer =
            true;
    } else if (mode == "Button") {
        _Accelerometer = false;
        ShowSteeringButtons(true);
        Require(FindCar().GetComponent<MobileInputGet>(), "the car's MobileInputGet")->useAccelerometer =
            false;
    }
    WritePref(keys::ControlScheme, mode);
    // Has to follow the write, because the tints are taken from the stored scheme and not from
    // `mode`.
    ControlsInit();
}

void MobileInput::ControlsInit() {
    // Any scheme other than "Tilt" counts as buttons, so exactly one of the two is shown as
    // active.
    bool tilt = ReadPref(keys::ControlScheme) == "Tilt";
    Tint(buttonCtrl, tilt ? kInactive : kActive);
    Tint(tiltCtrl, tilt ? kActive : kInactive);
}

// Both objects are found by name at each call, so "Slider" and "Main Camera" must keep these names
// in the scene.
void MobileInput::CamSlider() {
    Object* sliderObject = Require(Find("Slider"), "the object \"Slider\"");
    float v = Require(sliderObject->GetComponent<Slider>(), "the camera slider")->value;
    Object* cam = Require(Find("Main Camera"), "the object \"Main Camera\"");
    Require(cam->GetComponent<BasicCameraInput>(), "BasicCameraInput on the main camera")->CameraControl(v);
}

void MobileInput::Register(TypeBuilder<MobileInput>& t) {
    t.field("pausePanel", &MobileInput::pausePanel)
        .field("car", &MobileInput::car)
        .field("leftButton", &MobileInput::leftButton)
        .field("rightButton", &MobileInput::rightButton)
        .field("check", &MobileInput::check)
        .field("_Accelerometer", &MobileInput::_Accelerometer)
        .field("accel", &MobileInput::accel)
        .field("brake", &MobileInput::brake)
        .field("steer", &MobileInput::steer)
        .field("ebrake", &MobileInput::ebrake)
        .field("boost", &MobileInput::boost)
        .field("tiltCtrl", &MobileInput::tiltCtrl)
        .field("buttonCtrl", &MobileInput::buttonCtrl);
    // Bindings refer to these strings, so a renamed method should keep its old string here.
    t.op("SetAccel", &MobileInput::SetAccel)
        .op("SetBrake", &MobileInput::SetBrake)
        .op("SetSteer", &MobileInput::SetSteer)
        .op("SetEbrake", &MobileInput::SetEbrake)
        .op("SetBoost", &MobileInput::SetBoost)
        .op("LR_Control", &MobileInput::LR_Control)
        .op("Air_LR_Control", &MobileInput::Air_LR_Control)
        .op("Pause", &MobileInput::Pause)
        .op("RepairCar", &MobileInput::RepairCar)
        .op("ResetCarPos", &MobileInput::ResetCarPos)
        .op("Resetpos", &MobileInput::Resetpos)
        .op("SetControl", &MobileInput::SetControl)
        .op("PausePanelControl", &MobileInput::PausePanelControl)
        .op("ControlsInit", &MobileInput::ControlsInit)
        .op("CamSlider", &MobileInput::CamSlider);
}

} // namespace game
