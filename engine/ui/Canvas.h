#pragma once
// The root of a UI tree, drawn over the 3D view. The canvas is laid out at a reference resolution
// and scaled to the window: the scale is 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight),
// so with match 0 the canvas is always refW units wide. Canvases with a higher sortingOrder are
// drawn later and get the pointer first.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/EnabledList.h"
#include "engine/ui/UiMath.h"

#include <vector>

namespace engine {

class Graphic;
class UiBuilder;

class Canvas : public Component {
public:
    ~Canvas() override;
    Vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;
    bool scaleWithScreenSize = true;
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    float scaleFactor() const { return scale_; }
    // Canvas size in canvas units.
    Vec2 size() const { return size_; }
    // Lays out every RectTransform below for a screen of w x h pixels.
    void UpdateLayout(int screenWidth, int screenHeight);
    // Adds the graphics below, in drawing order, to the builder.
    void Draw(UiBuilder& builder) const;
    // The topmost graphic under a screen point that takes the pointer, or null.
    Graphic* Raycast(Vec2 screenPoint) const;

    // Enabled root canvases (not nested in another canvas), lowest sortingOrder first.
    static std::vector<Canvas*> Roots();
    static void Register(TypeBuilder<Canvas>& t);

private:
    static EnabledList<Canvas>& list();
    float scale_ = 1;
    Vec2 size_;
};

} // namespace engine
