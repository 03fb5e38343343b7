#pragma once
// Base of the UI components that draw (Image, Text). A graphic draws inside its object's
// RectTransform and, while `raycastTarget` is on, catches the pointer there.
// A graphic keeps the geometry it last built and builds it again only when something it shows has
// changed (its own fields, its colour and tint, the enclosing groups' alpha, its rectangle and where
// the layout puts it on the screen). A graphic that cannot tell builds every time it is drawn.
#include "engine/core/Component.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

#include <optional>

namespace engine {

class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic& o);
    Graphic& operator=(const Graphic&) = delete;

    Color color = Color::White();
    bool raycastTarget = true;

    // Drawn colour = color x tint (set by a button's state) x alpha of the enclosing groups.
    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& tint() const { return tint_; }
    void SetFade(float alpha) { fade_ = alpha; }
    Color DrawColor(float groupAlpha) const;
    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

    // Builds the graphic's geometry from scratch.
    virtual void Populate(UiBuilder& builder, float groupAlpha, float canvasScale) = 0;
    // Adds the graphic's geometry to the builder, built again only when what it shows has changed.
    void Draw(UiBuilder& builder, float groupAlpha, float canvasScale);
    // Times the geometry has been built (by Draw).
    int builds() const { return builds_; }

protected:
    // What every graphic's look depends on.
    struct Look {
        Color color, tint;
        float fade = 1, groupAlpha = 1, canvasScale = 1;
        Rect rect;
        Affine2 toScreen;
        bool operator==(const Look&) const = default;
    };
    Look CurrentLook(float groupAlpha, float canvasScale) const;
    // True when the geometry kept from the last build still shows what the graphic would build now
    // (and remembers the current state for the next call). The default cannot tell.
    virtual bool StillShows(float /*groupAlpha*/, float /*canvasScale*/) { return false; }
    // Compares a graphic's state with the one kept and keeps the new one: true when they are equal.
    template <class State> static bool Unchanged(std::optional<State>& kept, State now) {
        if (kept && *kept == now) return true;
        kept = std::move(now);
        return false;
    }

    Color tint_ = Color::White();
    float fade_ = 1;

private:
    UiBatch kept_;
    bool keptValid_ = false;
    int builds_ = 0;
};

} // namespace engine
