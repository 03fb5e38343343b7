#pragma once
// A value between minValue and maxValue, set by pressing or dragging along the slider. The fill
// rectangle stretches and the handle moves to show it. onValueChanged runs when the value changes
// through the slider (SetValue or the pointer).
#include "engine/data/CallList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    CallList onValueChanged;

    void SetValue(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void UpdateVisuals() override;

    static void Register(TypeBuilder<Slider>& t);

private:
    float Clamped(float v) const;
    void SetFromPointer(Vec2 screen);
};

} // namespace engine
