/*
 * Flips a stored flag on click, reports real changes through onValueChanged and fades the check
 * graphic to match.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    // Stored before Invoke so that listeners read the new state.
    isOn = on;
    onValueChanged.Invoke();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::UpdateVisuals() {
    Selectable::UpdateVisuals();
    if (auto* g = graphic.get()) g->SetFade(isOn ? 1.0f : 0.0f);
}

void Toggle::Register(TypeBuilder<Toggle>& t) {
    RegisterSelectable(t);
    t.field("isOn", &Toggle::isOn)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged);
}

} // namespace engine
