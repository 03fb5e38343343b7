#pragma once
// An on/off switch: a click flips isOn (while interactable); the check graphic shows only while on.
#include "engine/data/CallList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn = true;
    Ref<Graphic> graphic;
    CallList onValueChanged;

    void SetIsOn(bool on);
    void OnPointerClick(PointerEventData& e) override;
    void UpdateVisuals() override;
    static void Register(TypeBuilder<Toggle>& t);
};

} // namespace engine
