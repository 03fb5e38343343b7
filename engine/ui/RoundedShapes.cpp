/*
 * Builds rounded rectangles and arc bands out of triangles and quads, with edges softened by
 * strips about one screen pixel wide that fade to transparent. DrawRoundedRect makes outlines with
 * equal point counts and lets Band join them pair by pair; DrawArc steps along the angle and emits
 * its own quads. Shapes are computed in local units and mapped to the screen as they are handed to
 * the builder.
 */
#include "engine/ui/RoundedShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
Color Clear(Color c) {
    // Keeps the colour and drops only alpha, so a fade does not shift towards black on its way
    // out.
    c.a = 0;
    return c;
}

// Local units per screen pixel of a map (its mean scale).
float PixelInLocalUnits(const Affine2& m) {
    float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    float s = 0.5f * (sx + sy);
    // A map that draws 2 pixels per unit gives 0.5. A map scaled to zero gives 1, which avoids
    // dividing by zero.
    return s > 0 ? 1.0f / s : 1.0f;
}

// The outline of a rounded rectangle, counter-clockwise from the bottom-left corner's arc.
// Rectangles grown or shrunk by the same amount (with the radius changed by it) give outlines
// whose points pair up one to one, which the soft edges and borders rely on.
std::vector<Vec2> Outline(const Rect& r, float radius, int segments) {
    std::vector<Vec2> out;
    out.reserve(size_t(4 * (segments + 1)));
    // A shrunk rectangle may arrive with a negative radius. At 0 the points of a corner coincide
    // but are still all emitted, so the count stays 4 * (segments + 1) and pairing holds.
    radius = std::max(radius, 0.0f);
    const Vec2 centres[4] = {{r.x + radius, r.y + radius},
                             {r.x + r.width - radius, r.y + radius},
                             {r.x + r.width - radius, r.y + r.height - radius},
                             {r.x + radius, r.y + r.height - radius}};
    for (int corner = 0; corner < 4; ++corner) {
        // Angles run counter-clockwise from the right, so the bottom-left arc goes from 180 to 270
        // degrees and each next corner starts 90 degrees further.
        float start = kPi + float(corner) * kPi * 0.5f;
        for (int i = 0; i <= segments; ++i) {
            float a = start + kPi * 0.5f * float(i) / float(segments);
            out.push_back(
                {centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
        }
    }
    return out;
}

Rect Grown(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Quads joining two paired outlines, the inner one in `inner`, the outer one in `outer`.
void Band(UiBuilder& b, const Affine2& m, const std::vector<Vec2>& in, const std::vector<Vec2>& out,
          const Color& inner, const Color& outer, const Texture2D* tex, Vec2 (*uv)(Vec2, const void*),
          const void* uvData) {
    size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        // Wraps from the last point to the first to close the ring. Both outlines must have the
        // same number of points, as only the inner one is counted.
        size_t j = (i + 1) % n;
        Vec2 p[4] = {m * in[i], m * out[i], m * out[j], m * in[j]};
        Vec2 t[4] = {uv(in[i], uvData), uv(out[i], uvData), uv(out[j], uvData), uv(in[j], uvData)};
        Color c[4] = {inner, outer, outer, inner};
        b.Quad(tex, p, t, c);
    }
}

struct UvMap {
    Rect r, uvRect;
};
Vec2 MapUv(Vec2 p, const void* data) {
    auto& d = *static_cast<const UvMap*>(data);
    float fx = d.r.width > 0 ? (p.x - d.r.x) / d.r.width : 0,
          fy = d.r.height > 0 ? (p.y - d.r.y) / d.r.height : 0;
    // Fringe points lie just outside the rectangle; clamping gives them the texture coordinates of
    // its edge and not of a neighbouring sprite.
    return {d.uvRect.x + d.uvRect.width * std::clamp(fx, 0.0f, 1.0f),
            d.uvRect.y + d.uvRect.height * std::clamp(fy, 0.0f, 1.0f)};
}
} // namespace

void DrawRoundedRect(UiBuilder& b, const Affine2& m, const Rect& r, const RoundedRectStyle& style,
                     const Texture2D* tex, const Rect& uvRect, const Color& fill) {
    if (r.width <= 0 || r.height <= 0) return;
    float px = PixelInLocalUnits(m);
    float radius = std::clamp(style.radius, 0.0f, 0.5f * std::min(r.width, r.height));
    float border = std::clamp(style.borderWidth, 0.0f, 0.5f * std::min(r.width, r.height));
    bool hasBorder = border > 0 && style.borderColor.a > 0;
    // About one segment per 3 pixels of radius: 30 pixels give 10. The same count goes to all the
    // outlines below, otherwise Band could not pair them.
    int segments = std::clamp(int(radius / px / 3), 2, 12);
    // Coordinates are mapped over the full rectangle even when a border shrinks the fill, so the
    // border covers the picture's rim and does not squeeze it.
    UvMap map{r, uvRect};
    // Fill inside the border, the border ring, then a one-pixel fade outside.
    Rect inner = hasBorder ? Grown(r, -border) : r;
    auto innerLine = Outline(inner, radius - (hasBorder ? border : 0), segments);
    Vec2 centre = m * inner.center();
    Vec2 centreUv = MapUv(inner.center(), &map);
    // A fan from the centre covers the shape without gaps or overlaps because a rounded rectangle
    // is convex.
    for (size_t i = 0; i < innerLine.size(); ++i) {
        size_t j = (i + 1) % innerLine.size();
        Vec2 p[3] = {centre, m * innerLine[i], m * innerLine[j]};
        Vec2 t[3] = {centreUv, MapUv(innerLine[i], &map), MapUv(innerLine[j], &map)};
        b.Triangle(tex, p, t, fill);
    }
    // Without a border the fill already reaches the full rectangle, and its outline is where the
    // fade starts.
    auto outerLine = innerLine;
    Color edge = fill;
    if (hasBorder) {
        outerLine = Outline(r, radius, segments);
        Band(b, m, innerLine, outerLine, style.borderColor, style.borderColor, nullptr, MapUv, &map);
        edge = style.borderColor;
    }
    auto fringe = Outline(Grown(r, px), radius + px, segments);
    // The fade continues whatever lies outermost: the plain border colour, or the fill with its
    // texture.
    Band(b, m, outerLine, fringe, edge, Clear(edge), hasBorder ? nullptr : tex, MapUv, &map);
}

void DrawArc(UiBuilder& b, const Affine2& m, Vec2 centre, float outer, float width, float from, float to,
             const Color& color) {
    if (to <= from || outer <= 0 || width <= 0) return;
    float px = PixelInLocalUnits(m);
    float inner = std::max(0.0f, outer - width);
    // Slices span at most 4 degrees: a sweep of 270 gives 67.5, rounded up to 68.
    int steps = std::max(1, int(std::ceil((to - from) / 4.0f)));
    auto at = [&](float degrees, float radius) {
        float a = degrees * kDeg2Rad;
        // Sine for x and cosine for y make 0 degrees the top and positive angles clockwise.
        return m * Vec2{centre.x + std::sin(a) * radius, centre.y + std::cos(a) * radius};
    };
    const Vec2 uv[4] = {};
    Color clear = Clear(color);
    for (int i = 0; i < steps; ++i) {
        float a0 = from + (to - from) * float(i) / float(steps),
              a1 = from + (to - from) * float(i + 1) / float(steps);
        Vec2 body[4] = {at(a0, inner), at(a0, outer), at(a1, outer), at(a1, inner)};
        b.Quad(nullptr, body, uv, color);
        Vec2 out[4] = {at(a0, outer), at(a0, outer + px), at(a1, outer + px), at(a1, outer)};
        const Color outC[4] = {color, clear, clear, color};
        b.Quad(nullptr, out, uv, outC);
        // A hole no wider than the fade gets no inner strip; inner - px would be zero or negative
        // and fold the quad through the centre.
        if (inner > px) {
            Vec2 in[4] = {at(a0, inner - px), at(a0, inner), at(a1, inner), at(a1, inner - px)};
            const Color inC[4] = {clear, color, color, clear};
            b.Quad(nullptr, in, uv, inC);
        }
    }
}

} // namespace engine
