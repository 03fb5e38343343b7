/*
 * Lays out, draws and hit-tests the tree of UI objects under a canvas. UpdateLayout works out the
 * scale and passes rectangles down from parent to child; Draw uses that scale, so layout comes
 * first. Drawing and target collection walk the tree in the same order, which lets Raycast go
 * backwards to find the topmost graphic. Enabled canvases share one static list, from which Roots
 * picks those to handle on their own.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// An object without a RectTransform hands its parent's rectangle and transform on to its children.
// Inactive children are skipped with all below them, so their rectangles are not updated until a
// layout after they become active.
void LayoutTree(Object& o, const Rect& parentRect, const Affine2& parentToCanvas,
                const Affine2& canvasToScreen) {
    Rect rect = parentRect;
    Affine2 toCanvas = parentToCanvas;
    if (auto* rt = o.GetComponent<RectTransform>()) {
        rt->Layout(parentRect, parentToCanvas, canvasToScreen);
        rect = rt->rect();
        toCanvas = rt->localToCanvas();
    }
    for (auto& child : o.children())
        if (child->activeSelf()) LayoutTree(*child, rect, toCanvas, canvasToScreen);
}

// Several groups on one object multiply in turn. With a parent alpha of 0.5, a group of 0.8 gives
// 0.4, or 0.8 if it ignores its parents.
float GroupAlpha(const Object& o, float parentAlpha) {
    float a = parentAlpha;
    for (auto* g : o.GetComponents<CanvasGroup>())
        if (g->enabled()) a = (g->ignoreParentGroups ? 1.0f : a) * std::clamp(g->alpha, 0.0f, 1.0f);
    return a;
}

// An object's own graphics come before its children's, and later siblings come last, so they end
// up on top.
void DrawTree(const Object& o, UiBuilder& b, float parentAlpha, float scale) {
    float alpha = GroupAlpha(o, parentAlpha);
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->destroyed())
            g->Draw(b, alpha, scale);
    for (auto& child : o.children())
        if (child->activeSelf()) DrawTree(*child, b, alpha, scale);
}

// Must keep the order of DrawTree, or clicks would land on something other than the graphic seen
// on top.
void CollectTargets(const Object& o, std::vector<Graphic*>& out) {
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get());
            g && g->enabled() && !g->destroyed() && g->raycastTarget)
            out.push_back(g);
    for (auto& child : o.children())
        if (child->activeSelf()) CollectTargets(*child, out);
}
} // namespace

// Keeps the shared list from holding a pointer to a canvas destroyed while still enabled.
Canvas::~Canvas() {
    list().Remove(this);
}

EnabledList<Canvas>& Canvas::list() {
    // Made on first use, so it exists whichever canvas asks first.
    static EnabledList<Canvas> l;
    return l;
}

void Canvas::OnEnable() {
    list().Add(this);
}
void Canvas::OnDisable() {
    list().Remove(this);
}

void Canvas::UpdateLayout(int w, int h) {
    // At least one pixel each way, which keeps the logarithms below finite.
    w = std::max(w, 1);
    h = std::max(h, 1);
    scale_ = 1;
    if (scaleWithScreenSize && referenceResolution.x > 0 && referenceResolution.y > 0) {
        float lw = std::log2(float(w) / referenceResolution.x),
              lh = std::log2(float(h) / referenceResolution.y);
        // Blending logarithms makes opposite changes cancel: a screen twice as wide and half as
        // high as the reference gives 1 and -1, so a match of 0.5 yields scale 1, where a plain
        // average would yield 1.25.
        scale_ = std::pow(2.0f, lw + (lh - lw) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
    }
    size_ = {float(w) / scale_, float(h) / scale_};
    Affine2 canvasToScreen = Affine2::Scale({scale_, scale_});
    Rect full{0, 0, size_.x, size_.y};
    Object& o = object();
    Rect rect = full;
    Affine2 toCanvas;
    if (auto* rt = o.GetComponent<RectTransform>()) {
        // The canvas's own rectangle is the whole screen.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {0, 0};
        // These fields are overwritten at every layout, so other values set on the canvas's own
        // RectTransform do not last. The size is in canvas units, that is pixels divided by
        // scale_.
        rt->sizeDelta = size_;
        rt->Layout(full, Affine2{}, canvasToScreen);
        rect = rt->rect();
        toCanvas = rt->localToCanvas();
    }
    for (auto& child : o.children())
        if (child->activeSelf()) LayoutTree(*child, rect, toCanvas, canvasToScreen);
}

void Canvas::Draw(UiBuilder& b) const {
    // DrawTree checks just the children's own active flags, so the canvas and its ancestors are
    // checked here.
    if (object().activeInHierarchy()) DrawTree(object(), b, 1.0f, scale_);
}

Graphic* Canvas::Raycast(Vec2 p) const {
    std::vector<Graphic*> targets;
    CollectTargets(object(), targets);
    // Last drawn is tried first. A graphic that fails any of the tests lets the point through to
    // those beneath it.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        RectTransform* rt = (*it)->rectTransform();
        if (rt && rt->ContainsScreenPoint(p) && GroupsBlockRaycasts((*it)->object())) return *it;
    }
    return nullptr;
}

std::vector<Canvas*> Canvas::Roots() {
    std::vector<Canvas*> out;
    for (Canvas* c : list().items()) {
        bool nested = false;
        // A canvas below another is laid out and drawn as part of that one's tree; listing it too
        // would handle it twice.
        for (Object* p = c->object().parent(); p && !nested; p = p->parent())
            nested = p->GetComponent<Canvas>() != nullptr;
        if (!nested) out.push_back(c);
    }
    // Lowest sortingOrder first; the stable sort keeps canvases with equal values in the order of
    // the list.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::Register(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .field("sortingOrder", &Canvas::sortingOrder);
}

} // namespace engine
