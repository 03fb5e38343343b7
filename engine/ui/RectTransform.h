#pragma once
// Rectangle layout of a UI object inside its parent's rectangle, in canvas units.
// The anchors (fractions of the parent) give a reference area; `sizeDelta` is added to its size
// and the pivot (a fraction of the object's own rectangle) sits `anchoredPosition` away from the
// anchors' pivot point. The object's local scale (x, y) and rotation about z apply about the pivot.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/UiMath.h"

#include <optional>

namespace engine {

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // Results of the last layout pass.
    // The rectangle relative to the pivot, in this object's own units (like rect in other engines).
    Rect rect() const { return rect_; }
    // Corners of the rectangle in canvas units and in screen pixels (bottom left, then counter-clockwise).
    const Affine2& localToCanvas() const { return toCanvas_; }
    const Affine2& localToScreen() const { return toScreen_; }
    // Axis-aligned bounds in canvas units and screen pixels.
    Rect canvasRect() const;
    Rect screenRect() const;
    bool ContainsScreenPoint(Vec2 p) const;
    // Lays this object out inside a parent rectangle given in the parent's local units (nothing to
    // compute when neither the parent's layout nor this object's fields and local pose have changed).
    void Layout(const Rect& parentRect, const Affine2& parentToCanvas, const Affine2& canvasToScreen);

    static void Register(TypeBuilder<RectTransform>& t);

private:
    // What the last layout was computed from: the same again gives the same results.
    struct Inputs {
        Rect parent;
        Affine2 parentToCanvas, canvasToScreen;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vec3 scale;
        Quat rotation;
        bool operator==(const Inputs&) const = default;
    };
    std::optional<Inputs> laidOutFrom_;
    Rect rect_;
    Affine2 toCanvas_, toScreen_;
};

} // namespace engine
