/*
 * Sends pointer clicks and the SimulateClick operation through one method, so a disabled or
 * non-interactable button runs no onClick bindings by either route.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    SimulateClick();
}

bool Button::SimulateClick() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::Register(TypeBuilder<Button>& t) {
    RegisterSelectable(t);
    t.field("onClick", &Button::onClick).op("SimulateClick", [](Button& b, const Value&) {
        b.SimulateClick();
    });
}

} // namespace engine
