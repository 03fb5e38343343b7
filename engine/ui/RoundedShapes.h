#pragma once
// Shapes the UI draws itself, with soft (anti-aliased) edges one screen pixel wide: rounded
// rectangles with an optional border, and thick arcs for gauges. Sizes are in the local units of
// `toScreen` (canvas units scaled by the object's own scale).
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiMath.h"

namespace engine {

struct RoundedRectStyle {
    float radius = 0;
    float borderWidth = 0;
    Color borderColor{1, 1, 1, 0};
};

// A rounded rectangle filled with `fill` (times `texture` over `uvRect` when given).
void DrawRoundedRect(UiBuilder& b, const Affine2& toScreen, const Rect& r, const RoundedRectStyle& style,
                     const Texture2D* texture, const Rect& uvRect, const Color& fill);

// A ring segment around `centre` between radii outer - width and outer, from `fromDegrees` to
// `toDegrees` measured clockwise from straight up.
void DrawArc(UiBuilder& b, const Affine2& toScreen, Vec2 centre, float outer, float width, float fromDegrees,
             float toDegrees, const Color& color);

} // namespace engine
