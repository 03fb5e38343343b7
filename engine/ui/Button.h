#pragma once
// A push button: a click (press and release over it) runs its onClick bindings, unless the button
// is not interactable or an enclosing CanvasGroup blocks interaction.
#include "engine/data/CallList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    CallList onClick;

    void OnPointerClick(PointerEventData& e) override;
    // A click from a script (the headless runner): the same checks as a real click.
    // Returns whether the click went through.
    bool SimulateClick();

    static void Register(TypeBuilder<Button>& t);
};

} // namespace engine
