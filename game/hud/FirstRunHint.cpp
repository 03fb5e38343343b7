/*
 * Decides at level start whether the controls banner appears, then keeps its wording in step with
 * the input device until it has faded. Start either deactivates the object or marks the hint as
 * shown and runs a first update. Update picks the scheme, refreshes the text and counts towards
 * the fade; once begun, the fade runs on to the end, where the object deactivates itself.
 */
#include "game/hud/FirstRunHint.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/common/StoredKeys.h"
#include "game/common/Tags.h"
#include "vehiclekit/Vehicle.h"

#include <algorithm>

namespace game {

namespace {
// The car counts as driven once its throttle passes this.
constexpr float kThrottled = 0.05f;
} // namespace

std::string FirstRunHint::SchemeFor(engine::InputDevice device, bool phone, const std::string& touchScheme) {
    using engine::InputDevice;
    if (device == InputDevice::Keys) return "keys";
    if (device == InputDevice::Gamepad) return "gamepad";
    // A phone with no input yet falls through to the touch schemes, where a stored value other
    // than "Tilt" means the buttons.
    if (device == InputDevice::None && !phone) return "keys";
    return touchScheme == "Tilt" ? "tilt" : "buttons";
}

std::string FirstRunHint::HintText(const std::string& scheme) {
    using engine::Action;
    using engine::InputBindings;
    if (scheme == "keys")
        return InputBindings::KeysCaption(Action::Throttle) + "  drive     " +
               InputBindings::KeysCaption(Action::Brake) + "  brake\n" +
               InputBindings::KeysCaption(Action::Left) + " and " +
               InputBindings::KeysCaption(Action::Right) + "  steer     " +
               InputBindings::KeysCaption(Action::Boost) + "  boost";
    if (scheme == "gamepad")
        return "RIGHT TRIGGER  drive     LEFT TRIGGER  brake\nLEFT STICK  steer     " +
               InputBindings::PadCaption(Action::Boost) + "  boost";
    if (scheme == "tilt")
        return "Hold the gas pedal to drive, the brake pedal to slow down\nTilt the device to steer";
    return "Hold the gas pedal to drive, the brake pedal to slow down\nSteer with the arrow buttons";
}

void FirstRunHint::Start() {
    if (ReadPref(keys::Mode) != "Career" || ReadPref(keys::FirstRunHintShown) != 0) {
        object().SetActive(false);
        return;
    }
    // Stored when the hint appears, not when it fades, so leaving the level early still uses it
    // up.
    WritePref(keys::FirstRunHintShown, 1);
    SetAlpha(1);
    // Run here so that the text is filled in at once and the log line below has a scheme to name.
    Update();
    engine::Log::Info("first run hint: shown for " + scheme);
}

bool FirstRunHint::CarThrottled() {
    // Looked up again until a car is found, so one that appears after the banner still counts.
    if (!car_) car_ = engine::FindWithTag(tags::Car);
    auto* vehicle = car_ ? car_->GetComponent<vehiclekit::Vehicle>() : nullptr;
    return vehicle && vehicle->throttle() > kThrottled;
}

void FirstRunHint::Update() {
    bool phone = engine::Platform::platform() != engine::PlatformIdentity::Other;
    scheme = SchemeFor(engine::Input::lastDevice(), phone, ReadPref(keys::ControlScheme));
    std::string text = HintText(scheme);
    if (hintText && hintText->text != text) hintText->text = text;
    float dt = engine::Time::deltaTime(); // game time: the pause holds the hint
    shownFor_ += dt;
    if (!fading_ && (shownFor_ >= showSeconds || CarThrottled())) fading_ = true;
    if (!fading_) return;
    // With fadeSeconds 0.5 and frames of 0.02 s, alpha drops 0.04 a frame and is gone after about
    // 25. A fadeSeconds of 0 skips the division and hides the banner at once.
    SetAlpha(fadeSeconds > 0 ? alpha_ - dt / fadeSeconds : 0);
    if (alpha_ > 0) return;
    engine::Log::Info("first run hint: gone");
    object().SetActive(false);
}

void FirstRunHint::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = object().AddComponent<engine::CanvasGroup>();
    group->alpha = alpha_;
    group->blocksRaycasts = false;
}

void FirstRunHint::Register(engine::TypeBuilder<FirstRunHint>& t) {
    t.field("hintText", &FirstRunHint::hintText)
        .field("showSeconds", &FirstRunHint::showSeconds)
        .field("fadeSeconds", &FirstRunHint::fadeSeconds)
        .field("scheme", &FirstRunHint::scheme);
}

} // namespace game
