#pragma once
// A coloured rectangle or picture. A filled image shows only `fillAmount` (0..1) of itself:
// from the left (horizontal), from the bottom (vertical) or clockwise from the top (radial).
// With a corner radius the rectangle is drawn rounded, with soft edges and an optional border;
// the arc fill draws a gauge: a band `arcWidth` thick along the rectangle's inscribed circle,
// over `arcDegrees` centred on the top, filled clockwise.
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple = 0, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4, Arc = 5 };

class Image : public Graphic {
public:
    ResourceRef<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0; // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top
    float fillAmount = 1;
    float cornerRadius = 0; // canvas units
    float borderWidth = 0;
    Color borderColor{1, 1, 1, 0};
    float arcDegrees = 270;
    float arcWidth = 12;

    void SetSprite(std::shared_ptr<Sprite> s);
    // The visible part of the rectangle as a fraction box (for horizontal and vertical fills).
    Rect FilledFraction() const;
    void Populate(UiBuilder& builder, float groupAlpha, float canvasScale) override;
    static void Register(TypeBuilder<Image>& t);

protected:
    bool StillShows(float groupAlpha, float canvasScale) override;

private:
    struct Shown {
        Look look;
        const Sprite* sprite = nullptr;
        const Texture2D* texture = nullptr;
        int textureWidth = 0, textureHeight = 0;
        Rect spriteRect;
        ImageType type;
        FillMethod fillMethod;
        int fillOrigin;
        float fillAmount, cornerRadius, borderWidth;
        Color borderColor;
        float arcDegrees, arcWidth;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shown_;
};

} // namespace engine
