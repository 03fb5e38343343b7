/*
 * Lets a key, pad button or bound action work the Button or Toggle on the same object. Each frame
 * the press is tested first, and the raycast runs only after one.
 */
#include "engine/ui/InputShortcut.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool InputShortcut::TapReaches(const Object& o) {
    auto* rect = o.GetComponent<RectTransform>();
    if (!rect || !o.activeInHierarchy()) return false;
    Graphic* hit = UiSystem::RaycastAll(rect->screenRect().center());
    // The hit may be a child, such as a label, so its ancestors are searched for `o`.
    for (const Object* p = hit ? &hit->object() : nullptr; p; p = p->parent())
        if (p == &o) return true;
    return false;
}

bool InputShortcut::Pressed(std::string_view action, std::string_view key, std::string_view padButton) {
    if (!action.empty()) {
        // A set action that is not found counts as not pressed; key and padButton are not
        // consulted.
        auto bound = InputBindings::Find(action);
        return bound && InputBindings::WentDown(*bound);
    }
    return (!key.empty() && Input::GetKeyDown(key)) ||
           (!padButton.empty() && Input::GetGamepadButtonDown(padButton));
}

void InputShortcut::Update() {
    if (!Pressed(action, key, padButton) || !TapReaches(object())) return;
    if (auto* button = GetComponent<Button>()) button->SimulateClick();
    // SetIsOn is called directly, so enabled and interactable are checked here.
    if (auto* toggle = GetComponent<Toggle>();
        toggle && toggle->isActiveAndEnabled() && toggle->IsInteractable())
        toggle->SetIsOn(!toggle->isOn);
}

} // namespace engine
