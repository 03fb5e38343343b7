/*
 * Draws the level's ring positions and the car as flat shapes seen from above, with world x as map
 * x, world z as map y and height ignored. ComputeFit finds one scale and centre that fit all ring
 * positions into the rectangle, and MapPoint uses them to place the rings and the car alike.
 * Populate draws back to front: path, rings, next ring, car. The level's mode decides whether a
 * path and a next ring appear and how a passed ring is recognised.
 */
#include "game/hud/Minimap.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/RoundedShapes.h"
#include "game/common/Tags.h"
#include "game/mission/LevelManager.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vec2;
using engine::Vec3;

void Minimap::Start() {
    level_ = engine::FindObjectOfType<LevelManager>();
    // A single point gives no path to draw, so the map needs at least two; otherwise it hides its
    // frame and disables itself.
    if (!level_ || level_->ringPosition.size() < 2) {
        if (frame) frame->SetActive(false);
        SetEnabled(false);
    }
}

Minimap::Fit Minimap::ComputeFit() const {
    Fit fit;
    auto* rt = rectTransform();
    if (!rt || !level_ || level_->ringPosition.empty()) return fit;
    const auto& points = level_->ringPosition;
    float minX = points[0].x, maxX = minX, minZ = points[0].z, maxZ = minZ;
    for (const Vec3& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    engine::Rect r = rt->rect();
    // The floors of 1 here and on the span keep the scale positive and finite, even when the
    // padding exceeds the rectangle or all rings share one spot.
    float inner = std::max(1.0f, std::min(r.width, r.height) - 2 * padding);
    float span = std::max({maxX - minX, maxZ - minZ, 1.0f});
    // A 200 by 200 rectangle with padding 10 leaves 180; rings spread over 600 by 300 give a scale
    // of 0.3, so the outermost lie 90 from the centre. Using the larger span for both axes keeps
    // the layout's proportions.
    fit.scale = inner / span;
    fit.centre = r.center();
    fit.worldCentre = {0.5f * (minX + maxX), 0.5f * (minZ + maxZ)};
    return fit;
}

Vec2 Minimap::MapPoint(const Vec3& world) const {
    Fit fit = ComputeFit();
    Vec2 p{fit.centre.x + (world.x - fit.worldCentre.x) * fit.scale,
           fit.centre.y + (world.z - fit.worldCentre.y) * fit.scale};
    // A car off the mapped area stays on the map's edge.
    if (auto* rt = rectTransform()) {
        engine::Rect r = rt->rect();
        // The margin is half the padding, so a car can show slightly outside the rings' area
        // before it sticks to the edge.
        p.x = std::clamp(p.x, r.x + padding * 0.5f, r.x + r.width - padding * 0.5f);
        p.y = std::clamp(p.y, r.y + padding * 0.5f, r.y + r.height - padding * 0.5f);
    }
    return p;
}

bool Minimap::RingStanding(int i) const {
    // An index with no ring object counts as standing, while an empty or inactive entry counts as
    // gone.
    if (!level_ || size_t(i) >= level_->ringsobject.size()) return true;
    engine::Object* ring = level_->ringsobject[size_t(i)].get();
    return ring && ring->activeSelf();
}

int Minimap::NextRing() const {
    if (!level_ || level_->destructionMode_) return -1;
    // The count of collected rings doubles as the index of the next one: with 3 collected, rings 0
    // to 2 are done and 3 is next. After the last ring the result is -1.
    int next = level_->collectedRings;
    return next < int(level_->ringPosition.size()) ? next : -1;
}

namespace {
void Dot(engine::UiBuilder& b, const engine::Affine2& m, Vec2 at, float size, const engine::Color& c) {
    // A corner radius of half the size turns the square into a circle.
    engine::DrawRoundedRect(b, m, {at.x - size / 2, at.y - size / 2, size, size}, {size / 2, 0, {}}, nullptr,
                            {0, 0, 1, 1}, c);
}

void Segment(engine::UiBuilder& b, const engine::Affine2& m, Vec2 a, Vec2 c, float width,
             const engine::Color& colour) {
    Vec2 d = c - a;
    float len = d.Length();
    // Two rings at the same map point have no direction, and the division below would be by zero.
    if (len <= 0) return;
    // The normal is half the width long: from (0, 0) to (10, 0) at width 4 it is (0, 2), and the
    // quad spans y from -2 to 2.
    Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
    Vec2 p[4] = {m * (a - n), m * (c - n), m * (c + n), m * (a + n)};
    const Vec2 uv[4] = {};
    b.Quad(nullptr, p, uv, colour);
}

engine::Color Faded(engine::Color c, float alpha) {
    c.a *= alpha;
    return c;
}
} // namespace

void Minimap::Populate(engine::UiBuilder& b, float groupAlpha, float) {
    auto* rt = rectTransform();
    if (!rt || !level_ || level_->ringPosition.size() < 2) return;
    const engine::Affine2& m = rt->localToScreen();
    float alpha = DrawColor(groupAlpha).a;
    const auto& points = level_->ringPosition;
    int next = NextRing();
    int count = int(points.size());
    if (!level_->destructionMode_)
        for (int i = 0; i + 1 < count; ++i)
            Segment(b, m, MapPoint(points[size_t(i)]), MapPoint(points[size_t(i + 1)]), lineWidth,
                    Faded(pathColor, alpha));
    for (int i = 0; i < count; ++i) {
        // Left for after the loop, so that its larger dots lie over neighbouring rings.
        if (i == next) continue;
        bool passed = level_->destructionMode_ ? !RingStanding(i) : i < level_->collectedRings;
        const engine::Color& c =
            passed ? passedColor : (level_->destructionMode_ ? nextRingColor : ringColor);
        Dot(b, m, MapPoint(points[size_t(i)]), ringSize, Faded(c, alpha));
    }
    if (next >= 0) {
        Vec2 at = MapPoint(points[size_t(next)]);
        // The dark dot goes first and is wider, leaving a rim of a quarter of ringSize around the
        // coloured one.
        Dot(b, m, at, ringSize * 2.2f, Faded(engine::Color{0, 0, 0, 0.6f}, alpha));
        Dot(b, m, at, ringSize * 1.7f, Faded(nextRingColor, alpha));
    }
    engine::Object* car = engine::FindWithTag(tags::Car);
    if (!car) return;
    Vec3 fwd = car->transform().forward();
    Vec2 dir{fwd.x, fwd.z};
    // A car pointing straight up or down has no heading on the map, so the arrow falls back to
    // world +z.
    if (dir.Length() < 1e-3f) dir = {0, 1};
    dir = dir * (1.0f / dir.Length());
    Vec2 side{dir.y, -dir.x};
    Vec2 at = MapPoint(car->transform().position());
    auto arrow = [&](float size, const engine::Color& c) {
        // At size 10 the tip is 6 ahead of the car's point and the rear corners are 4.5 behind and
        // 4.5 to either side.
        Vec2 p[3] = {m * (at + dir * size * 0.6f), m * (at - dir * size * 0.45f - side * size * 0.45f),
                     m * (at - dir * size * 0.45f + side * size * 0.45f)};
        const Vec2 uv[3] = {};
        b.Triangle(nullptr, p, uv, c);
    };
    // The larger dark arrow is drawn first, so it shows as an outline around the car's own colour.
    arrow(carSize * 1.35f, Faded(engine::Color{0, 0, 0, 0.7f}, alpha));
    arrow(carSize, Faded(carColor, alpha));
}

void Minimap::Register(engine::TypeBuilder<Minimap>& t) {
    t.field("frame", &Minimap::frame)
        .field<engine::Color>("pathColor", &Minimap::pathColor)
        .field<engine::Color>("ringColor", &Minimap::ringColor)
        .field<engine::Color>("passedColor", &Minimap::passedColor)
        .field<engine::Color>("nextRingColor", &Minimap::nextRingColor)
        .field<engine::Color>("carColor", &Minimap::carColor)
        .field("lineWidth", &Minimap::lineWidth)
        .field("ringSize", &Minimap::ringSize)
        .field("carSize", &Minimap::carSize)
        .field("padding", &Minimap::padding);
}

} // namespace game
