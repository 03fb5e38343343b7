#pragma once
// Pointer events delivered to UI components under the pointer. A component takes an event by also
// deriving from the matching handler interface; the event reaches the nearest object, from the one
// hit upward, that has an enabled component taking it.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

struct PointerEventData {
    int pointerId = -1; // -1 the mouse, 0.. the touches
    Vec2 position;      // screen pixels from the bottom left
    Vec2 delta;         // movement since the last event of this pointer
    Vec2 pressPosition;
    Ref<Object> pointerPress; // what took the press
    Ref<Object> pointerDrag;  // what takes the drag
    bool dragging = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

} // namespace engine
