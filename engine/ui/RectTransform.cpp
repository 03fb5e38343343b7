/*
 * Turns anchors, pivot, size and local pose into a rectangle around the pivot and two maps, one to
 * canvas units and one to screen pixels. Layout computes and stores these; the bounds and the hit
 * test only read them, so a changed field shows in them after the next Layout, not before.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"

#include <algorithm>

namespace engine {

namespace {
// Maps four corners because under rotation the extremes can come from different ones.
Rect Bounds(const Affine2& m, const Rect& r) {
    Vec2 c[4] = {m * Vec2{r.x, r.y}, m * Vec2{r.x + r.width, r.y}, m * Vec2{r.x + r.width, r.y + r.height},
                 m * Vec2{r.x, r.y + r.height}};
    Vec2 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
} // namespace

void RectTransform::Layout(const Rect& parent, const Affine2& parentToCanvas, const Affine2& canvasToScreen) {
    Inputs now{parent,
               parentToCanvas,
               canvasToScreen,
               anchorMin,
               anchorMax,
               pivot,
               anchoredPosition,
               sizeDelta,
               transform().localScale(),
               transform().localRotation()};
    // The comparison is exact, so an input that Layout comes to depend on must also join Inputs,
    // or stale results stay.
    if (laidOutFrom_ == now) return;
    laidOutFrom_ = now;
    Vec2 aMin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    Vec2 aMax{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    Vec2 size = (aMax - aMin) + sizeDelta;
    // With a parent from x = -100 and 200 wide, anchors 0 and 1, pivot 0.5 and sizeDelta -20, the
    // width is 180, the pivot lands at 0 and rect_ starts at -90.
    Vec2 pivotPos{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                  aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    Vec3 s = transform().localScale();
    float angle = transform().localEulerAngles().z;
    // Applied right to left: scale and rotation act while the pivot is the origin, so they leave
    // it in place.
    Affine2 local = Affine2::Translate(pivotPos) * Affine2::Rotate(angle) * Affine2::Scale({s.x, s.y});
    toCanvas_ = parentToCanvas * local;
    toScreen_ = canvasToScreen * toCanvas_;
}

Rect RectTransform::canvasRect() const {
    return Bounds(toCanvas_, rect_);
}
Rect RectTransform::screenRect() const {
    return Bounds(toScreen_, rect_);
}

bool RectTransform::ContainsScreenPoint(Vec2 p) const {
    // Testing in local units respects rotation, which screenRect's bounds would not.
    return rect_.Contains(toScreen_.Inverse() * p);
}

void RectTransform::Register(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

} // namespace engine
