/*
 * Shows or fades on-screen controls according to the latest input. Update picks a target, moves
 * alpha_ toward it at a steady rate and has Apply write it to the CanvasGroup of the listed
 * objects. Without fresh input, showing_ keeps its last state. A touch or a press on a control
 * beats a key in the same frame because it is tested first.
 */
#include "engine/ui/TouchControlsFade.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr GamepadAxis kAxes[] = {GamepadAxis::LeftX,  GamepadAxis::LeftY,       GamepadAxis::RightX,
                                 GamepadAxis::RightY, GamepadAxis::LeftTrigger, GamepadAxis::RightTrigger};
constexpr const char* kButtons[] = {
    "a",    "b",      "x",      "y",      "back", "start", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright"};
} // namespace

void TouchControlsFade::Start() {
    alpha_ = 1;
    showing_ = true;
    Apply();
}

bool TouchControlsFade::KeyOrGamepadUsed() const {
    if (Input::anyKey()) return true;
    if (!Input::gamepadConnected()) return false;
    // The 0.3 threshold ignores the small readings of a resting stick.
    for (GamepadAxis a : kAxes)
        if (std::fabs(Input::GetGamepadAxis(a)) > 0.3f) return true;
    for (const char* b : kButtons)
        if (Input::GetGamepadButton(b)) return true;
    return false;
}

bool TouchControlsFade::IsControl(const Object* o) const {
    // Climbs the parents, so a hit on a child of a control counts.
    for (; o; o = o->parent())
        for (auto& c : controls)
            if (c.get() == o) return true;
    return false;
}

bool TouchControlsFade::TouchedOrPressedOnControls() const {
    for (const PointerEvent& e : Input::pointerEvents()) {
        if (e.type != PointerEventType::Down) continue;
        // A touch counts anywhere on screen, a mouse press just when the graphic it hits belongs
        // to a control.
        if (e.id != kMousePointer) return true;
        Graphic* hit = UiSystem::RaycastAll(e.position);
        if (hit && IsControl(&hit->object())) return true;
    }
    return false;
}

void TouchControlsFade::Update() {
    if (onlyOnDesktop && Platform::platform() != PlatformIdentity::Other) {
        showing_ = true;
    } else if (TouchedOrPressedOnControls()) {
        showing_ = true;
    } else if (KeyOrGamepadUsed()) {
        showing_ = false;
    }
    float target = showing_ ? 1.0f : hiddenAlpha;
    // fadeSeconds covers the full range 0 to 1: at 0.5 s, a 0.1 s frame moves 0.2. Zero jumps at
    // once, and min/max stop at the target.
    float step = fadeSeconds > 0 ? Time::unscaledDeltaTime() / fadeSeconds : 1.0f;
    alpha_ = alpha_ < target ? std::min(target, alpha_ + step) : std::max(target, alpha_ - step);
    Apply();
}

void TouchControlsFade::Apply() {
    for (auto& c : controls) {
        Object* o = c.get();
        if (!o) continue;
        auto* group = o->GetComponent<CanvasGroup>();
        // Added on demand, so controls need no CanvasGroup of their own beforehand.
        if (!group) group = o->AddComponent<CanvasGroup>();
        group->alpha = alpha_;
    }
}

void TouchControlsFade::Register(TypeBuilder<TouchControlsFade>& t) {
    t.field("controls", &TouchControlsFade::controls)
        .field("fadeSeconds", &TouchControlsFade::fadeSeconds)
        .field("hiddenAlpha", &TouchControlsFade::hiddenAlpha)
        .field("onlyOnDesktop", &TouchControlsFade::onlyOnDesktop);
}

} // namespace engine
