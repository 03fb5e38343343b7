/*
 * Shows the stored driving options in the settings and steps them from the buttons. The step and
 * layout handlers follow one path: play the click, store the change, then redraw from the store,
 * so the panel keeps no copy of a value. Values and layout are redrawn when the panel is enabled
 * and after a change made here; the tilt preview is redrawn in every Update because the reading
 * keeps moving.
 */
#include "game/screens/menu/ControlsPanel.h"

#include "engine/input/Input.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/car/sounds/ClickSound.h"
#include "game/common/ControlOptions.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::PlayerPrefs;

void ControlsPanel::Register(engine::TypeBuilder<ControlsPanel>& t) {
    t.field("sensitivityText", &ControlsPanel::sensitivityText)
        .field("gainText", &ControlsPanel::gainText)
        .field("deadZoneText", &ControlsPanel::deadZoneText)
        .field("previewValue", &ControlsPanel::previewValue)
        .field("leftLayout", &ControlsPanel::leftLayout)
        .field("rightLayout", &ControlsPanel::rightLayout)
        .field("onImage_", &ControlsPanel::onImage_)
        .field("offImage_", &ControlsPanel::offImage_)
        .field("previewTrack", &ControlsPanel::previewTrack)
        .field("previewZone", &ControlsPanel::previewZone)
        .field("previewMarker", &ControlsPanel::previewMarker)
        .op("SteerSensitivity", &ControlsPanel::SteerSensitivity)
        .op("TiltGain", &ControlsPanel::TiltGain)
        .op("TiltDeadZone", &ControlsPanel::TiltDeadZone)
        .op("TouchLayout", &ControlsPanel::TouchLayout);
}

namespace {

void ShowLook(const engine::Ref<engine::Button>& button, const engine::ResourceRef<engine::Sprite>& look) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->SetSprite(look.asset);
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

} // namespace

// Rounds to the nearest whole percent instead of cutting off: -0.126 gives -13%, where a plain
// cast would give -12%. The sign is kept, so steering to one side can read as a negative
// percentage.
std::string ControlsPanel::Percent(float value) {
    return std::to_string(int(std::lround(value * 100))) + "%";
}

void ControlsPanel::OnEnable() {
    ShowValues();
    ShowLayout();
    ShowPreview();
}

void ControlsPanel::Update() {
    ShowPreview();
}

void ControlsPanel::ShowValues() {
    Write(sensitivityText, Percent(ReadControl(controls::kSteerSensitivity)));
    Write(gainText, Percent(ReadControl(controls::kTiltGain)));
    Write(deadZoneText, Percent(ReadControl(controls::kTiltDeadZone)));
}

void ControlsPanel::ShowLayout() {
    const bool left = LeftHandedLayout();
    ShowLook(left ? leftLayout : rightLayout, onImage_);
    ShowLook(left ? rightLayout : leftLayout, offImage_);
}

// The bar spans tilt readings -1..1: the band is the dead zone, the marker the tilt now.
void ControlsPanel::ShowPreview() {
    const float reading = engine::Input::acceleration().x;
    const float zone = ReadControl(controls::kTiltDeadZone);
    const float steering = TiltSteering(reading, ReadControl(controls::kTiltGain), zone);
    // Half the bar's width turns a reading into an offset: with a bar 400 wide, half is 200, a
    // reading of 0.5 puts the marker at 100 and a dead zone of 0.1 makes the band 40 wide. Without
    // a bar both collapse to 0.
    const float half = previewTrack ? previewTrack->sizeDelta.x * 0.5f : 0.0f;
    // The finite check sits inside the clamp because std::clamp would hand a NaN straight through
    // to the position.
    if (previewMarker)
        previewMarker->anchoredPosition.x =
            std::clamp(std::isfinite(reading) ? reading : 0.0f, -1.0f, 1.0f) * half;
    if (previewZone) previewZone->sizeDelta.x = 2 * zone * half;
    Write(previewValue, "STEER " + Percent(steering));
}

void ControlsPanel::SteerSensitivity(int step) {
    PlayClickAtCamera();
    StepControl(controls::kSteerSensitivity, step);
    ShowValues();
}

void ControlsPanel::TiltGain(int step) {
    PlayClickAtCamera();
    StepControl(controls::kTiltGain, step);
    ShowValues();
}

void ControlsPanel::TiltDeadZone(int step) {
    PlayClickAtCamera();
    StepControl(controls::kTiltDeadZone, step);
    ShowValues();
}

void ControlsPanel::TouchLayout(std::string side) {
    PlayClickAtCamera();
    // Any text other than "Left" is stored as "Right", so this writes one of two words.
    PlayerPrefs::SetString(controls::kTouchLayoutKey, side == "Left" ? "Left" : "Right");
    ShowLayout();
}

} // namespace game
