#pragma once
// Pointer events of its rectangle bound to operations in scene data (pedals that act while held,
// drag pads): each event runs its own list of bindings. While pressed, the graphic on the same
// object is tinted with `pressedColor` (white, the default, leaves it as it is).
#include "engine/data/CallList.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    CallList pointerDown, pointerUp, pointerClick, beginDrag, drag, endDrag;
    Color pressedColor = Color::White();

    void OnPointerDown(PointerEventData&) override {
        Tint(pressedColor);
        pointerDown.Invoke();
    }
    void OnPointerUp(PointerEventData&) override {
        Tint(Color::White());
        pointerUp.Invoke();
    }
    void OnDisable() override { Tint(Color::White()); }
    void OnPointerClick(PointerEventData&) override { pointerClick.Invoke(); }
    void OnBeginDrag(PointerEventData&) override { beginDrag.Invoke(); }
    void OnDrag(PointerEventData&) override { drag.Invoke(); }
    void OnEndDrag(PointerEventData&) override { endDrag.Invoke(); }

    static void Register(TypeBuilder<EventTrigger>& t) {
        t.field("pointerDown", &EventTrigger::pointerDown)
            .field("pointerUp", &EventTrigger::pointerUp)
            .field("pointerClick", &EventTrigger::pointerClick)
            .field("beginDrag", &EventTrigger::beginDrag)
            .field("drag", &EventTrigger::drag)
            .field("endDrag", &EventTrigger::endDrag)
            .field<Color>("pressedColor", &EventTrigger::pressedColor);
    }

private:
    void Tint(const Color& c) {
        if (auto* g = GetComponent<Graphic>()) g->SetTint(c);
    }
};

} // namespace engine
