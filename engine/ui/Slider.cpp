/*
 * Turns a pointer position into a value, and the value into anchors for the fill and handle.
 * Pointer input runs through SetFromPointer, SetNormalizedValue and SetValue, where clamping,
 * rounding and the change callback happen. UpdateVisuals goes the other way through
 * normalizedValue, so both must treat the reversed directions alike.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamped(float v) const {
    // Sorted, since a slider may run with minValue above maxValue and std::clamp needs lo <= hi.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float c = Clamped(v);
    // Compared after clamping, so dragging past an end or within one whole step runs no callback.
    // The value is stored before Invoke, so listeners read the new one.
    if (c == value) return;
    value = c;
    onValueChanged.Invoke();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    return std::clamp((Clamped(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::SetFromPointer(Vec2 screen) {
    // Measured along the area the handle (or fill) moves in: its parent's rectangle, else the slider's.
    RectTransform* area = GetComponent<RectTransform>();
    RectTransform* moving = handleRect ? handleRect.get() : fillRect.get();
    if (moving && moving->object().parent())
        if (auto* p = moving->object().parent()->GetComponent<RectTransform>()) area = p;
    if (!area) return;
    Rect r = area->rect();
    // Example: RightToLeft over x -100 to 100 with local.x 50 gives n = 150 / 200 = 0.75, flipped
    // to 0.25; a range of 0 to 10 makes that 2.5, or 3 with wholeNumbers.
    Vec2 local = area->localToScreen().Inverse() * screen;
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    float n = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                         : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::UpdateVisuals() {
    Selectable::UpdateVisuals();
    float n = normalizedValue();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (auto* f = fillRect.get()) {
        // Both anchors are reset first, so a changed direction leaves no old edge behind; one edge
        // then moves. At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        f->anchorMin = {0, 0};
        f->anchorMax = {1, 1};
        float& lo = horizontal ? f->anchorMin.x : f->anchorMin.y;
        float& hi = horizontal ? f->anchorMax.x : f->anchorMax.y;
        if (reversed)
            lo = 1 - n;
        else
            hi = n;
    }
    if (auto* h = handleRect.get()) {
        float pos = reversed ? 1 - n : n;
        if (horizontal) {
            h->anchorMin = {pos, 0};
            h->anchorMax = {pos, 1};
        } else {
            h->anchorMin = {0, pos};
            h->anchorMax = {1, pos};
        }
    }
}

void Slider::Register(TypeBuilder<Slider>& t) {
    RegisterSelectable(t);
    t.field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("direction", &Slider::direction)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value)
        .field("onValueChanged", &Slider::onValueChanged);
}

} // namespace engine
