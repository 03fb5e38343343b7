#pragma once
// Base of the UI components that draw (Image, Text). A graphic draws inside its object's
// RectTransform and, while `raycastTarget` is on, catches the pointer there.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Drawn colour = color x tint (set by a button's state) x alpha of the enclosing groups.
    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& tint() const { return tint_; }
    void SetFade(float alpha) { fade_ = alpha; }
    Color DrawColor(float groupAlpha) const;
    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

    virtual void Populate(UiBuilder& builder, float groupAlpha, float canvasScale) = 0;

protected:
    Color tint_ = Color::White();
    float fade_ = 1;
};

} // namespace engine
