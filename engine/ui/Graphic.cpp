#include "engine/ui/Graphic.h"

namespace engine {

// A copy builds its own geometry.
Graphic::Graphic(const Graphic& o)
    : Component(o), color(o.color), raycastTarget(o.raycastTarget), tint_(o.tint_), fade_(o.fade_) {}

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha * fade_};
}

Graphic::Look Graphic::CurrentLook(float groupAlpha, float canvasScale) const {
    Look look{color, tint_, fade_, groupAlpha, canvasScale, {}, {}};
    if (RectTransform* rt = rectTransform()) {
        look.rect = rt->rect();
        look.toScreen = rt->localToScreen();
    }
    return look;
}

void Graphic::Draw(UiBuilder& b, float groupAlpha, float canvasScale) {
    // Asked every time, so that the state kept is always the one the geometry was built from.
    bool same = StillShows(groupAlpha, canvasScale);
    if (!same || !keptValid_) {
        kept_.Clear();
        UiBuilder own(kept_);
        Populate(own, groupAlpha, canvasScale);
        keptValid_ = true;
        ++builds_;
    }
    b.Append(kept_);
}

} // namespace engine
