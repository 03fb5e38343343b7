/*
 * Turns an image's settings into triangles, choosing one of four shapes: an arc band, a radial
 * fan, a rounded or bordered rectangle, or a plain quad. Graphic::Draw first asks whether the
 * recorded state still matches and calls Populate only when it does not. Positions and texture
 * coordinates are both worked out as fractions of the rectangle, so a partial fill cuts the
 * picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include "engine/render/Texture.h"
#include "engine/ui/RoundedShapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    // The name is read before the move empties `s`; a null sprite clears both.
    sprite.name = s ? s->name : std::string();
    sprite.asset = std::move(s);
}

// A fraction box in 0..1. A horizontal fill of 0.25 from the right gives {0.75, 0, 0.25, 1};
// radial and arc fills return the whole box because Populate shapes them itself.
Rect Image::FilledFraction() const {
    if (type != ImageType::Filled) return {0, 0, 1, 1};
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == FillMethod::Horizontal) return {fillOrigin == 1 ? 1 - f : 0, 0, f, 1};
    if (fillMethod == FillMethod::Vertical) return {0, fillOrigin == 1 ? 1 - f : 0, 1, f};
    return {0, 0, 1, 1};
}

bool Image::StillShows(float groupAlpha, float canvasScale) {
    const Texture2D* tex = sprite ? sprite->texture.get() : nullptr;
    // Must cover everything Populate reads, in the order Shown declares it; a setting left out
    // would keep showing old geometry after a change. The texture's size is included because the
    // texture coordinates are divided by it.
    Shown now{CurrentLook(groupAlpha, canvasScale),
              sprite.get(),
              tex,
              tex ? tex->width() : 0,
              tex ? tex->height() : 0,
              sprite ? sprite->rect : Rect{},
              type,
              fillMethod,
              fillOrigin,
              fillAmount,
              cornerRadius,
              borderWidth,
              borderColor,
              arcDegrees,
              arcWidth};
    return Unchanged(shown_, now);
}

void Image::Populate(UiBuilder& b, float groupAlpha, float) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = DrawColor(groupAlpha);
    const Texture2D* tex = sprite ? sprite->texture.get() : nullptr;
    // Stays the full square without a texture or with an empty one, which also avoids dividing by
    // zero.
    Rect uvRect{0, 0, 1, 1};
    if (tex && tex->width() > 0 && tex->height() > 0)
        uvRect = {sprite->rect.x / float(tex->width()), sprite->rect.y / float(tex->height()),
                  sprite->rect.width / float(tex->width()), sprite->rect.height / float(tex->height())};
    Rect r = rt->rect();
    const Affine2& m = rt->localToScreen();
    auto at = [&](float fx, float fy) { return m * Vec2{r.x + r.width * fx, r.y + r.height * fy}; };
    auto uvAt = [&](float fx, float fy) {
        return Vec2{uvRect.x + uvRect.width * fx, uvRect.y + uvRect.height * fy};
    };
    if (type == ImageType::Filled && fillMethod == FillMethod::Arc) {
        float sweep = std::clamp(arcDegrees, 0.0f, 360.0f), f = std::clamp(fillAmount, 0.0f, 1.0f);
        // Angles are in degrees from the top, clockwise. A 270 degree arc half filled runs from
        // -135 to 0.
        DrawArc(b, m, r.center(), 0.5f * std::min(r.width, r.height), arcWidth, -sweep * 0.5f,
                -sweep * 0.5f + sweep * f, c);
        return;
    }
    if (type == ImageType::Filled && fillMethod == FillMethod::Radial360) {
        // A fan from the centre, clockwise from the top, over fillAmount of a turn.
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        // Up to 32 slices for a full turn: a fill of 0.3 gives ceil(9.6) = 10. At 0 the single
        // slice has no area.
        int steps = std::max(1, int(std::ceil(f * 32)));
        for (int i = 0; i < steps; ++i) {
            float a0 = f * float(i) / float(steps) * 2 * kPi, a1 = f * float(i + 1) / float(steps) * 2 * kPi;
            // Pushes the direction out to the border of the unit square: 0 gives (0.5, 1), 45
            // degrees gives the corner (1, 1). The larger of |sin| and |cos| is never near zero,
            // so the division holds.
            auto edge = [](float a) {
                float x = std::sin(a), y = std::cos(a), k = 0.5f / std::max(std::fabs(x), std::fabs(y));
                return Vec2{0.5f + x * k, 0.5f + y * k};
            };
            Vec2 e0 = edge(a0), e1 = edge(a1);
            Vec2 p[3] = {at(0.5f, 0.5f), at(e1.x, e1.y), at(e0.x, e0.y)};
            Vec2 uv[3] = {uvAt(0.5f, 0.5f), uvAt(e1.x, e1.y), uvAt(e0.x, e0.y)};
            b.Triangle(tex, p, uv, c);
        }
        return;
    }
    Rect f = FilledFraction();
    if (f.width <= 0 || f.height <= 0) return;
    if (cornerRadius > 0 || (borderWidth > 0 && borderColor.a > 0)) {
        // The rounding applies to the visible part: a 200 wide bar at half fill becomes a 100 wide
        // rounded bar of its own.
        Rect shown{r.x + r.width * f.x, r.y + r.height * f.y, r.width * f.width, r.height * f.height};
        Rect uvShown{uvRect.x + uvRect.width * f.x, uvRect.y + uvRect.height * f.y, uvRect.width * f.width,
                     uvRect.height * f.height};
        // Follows tint, group alpha and fade just as DrawColor does for the fill, so the border
        // fades along with it.
        Color border{borderColor.r * tint_.r, borderColor.g * tint_.g, borderColor.b * tint_.b,
                     borderColor.a * tint_.a * groupAlpha * fade_};
        DrawRoundedRect(b, m, shown, {cornerRadius, borderWidth, border}, tex, uvShown, c);
        return;
    }
    Vec2 p[4] = {at(f.x, f.y), at(f.x + f.width, f.y), at(f.x + f.width, f.y + f.height),
                 at(f.x, f.y + f.height)};
    Vec2 uv[4] = {uvAt(f.x, f.y), uvAt(f.x + f.width, f.y), uvAt(f.x + f.width, f.y + f.height),
                  uvAt(f.x, f.y + f.height)};
    b.Quad(tex, p, uv, c);
}

// `color` and `raycastTarget` are inherited from Graphic and registered here with the image's own
// fields.
void Image::Register(TypeBuilder<Image>& t) {
    t.field<Color>("color", &Image::color)
        .field<bool>("raycastTarget", &Image::raycastTarget)
        .field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount)
        .field("cornerRadius", &Image::cornerRadius)
        .field("borderWidth", &Image::borderWidth)
        .field<Color>("borderColor", &Image::borderColor)
        .field("arcDegrees", &Image::arcDegrees)
        .field("arcWidth", &Image::arcWidth);
}

} // namespace engine
