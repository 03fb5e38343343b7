/*
 * Keeps the enabled controls in one shared list and turns their state into a tint. The pointer
 * handlers record the press, and UpdateVisuals later reads it together with interactability, so a
 * state change shows at the next visual update.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

// Leaves out pressed_ and the list entry: a copy starts unpressed and is listed once its own
// OnEnable runs.
Selectable::Selectable(const Selectable& o)
    : Component(o), IPointerDownHandler(o), IPointerUpHandler(o), interactable(o.interactable),
      targetGraphic(o.targetGraphic), normalColor(o.normalColor), pressedColor(o.pressedColor),
      disabledColor(o.disabledColor) {}

Selectable::~Selectable() {
    list().Remove(this);
}

EnabledList<Selectable>& Selectable::list() {
    static EnabledList<Selectable> l;
    return l;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    list().Add(this);
}

void Selectable::OnDisable() {
    list().Remove(this);
    pressed_ = false;
    if (auto* g = targetGraphic.get()) g->SetTint(Color::White());
}

bool Selectable::IsInteractable() const {
    return interactable && GroupsAllowInteraction(object());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    // No interactable check here, so a control switched off while held still drops its press.
    pressed_ = false;
}

void Selectable::UpdateVisuals() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (!IsInteractable())
        g->SetTint(disabledColor);
    else if (pressed_)
        g->SetTint(pressedColor);
    else
        g->SetTint(normalColor);
}

} // namespace engine
