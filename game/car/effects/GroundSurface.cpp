#include "game/car/effects/GroundSurface.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <array>
#include <cmath>
#include <string_view>

namespace game {

namespace {
GroundSurface PictureSurface(const engine::MeshRenderer* renderer) {
    const engine::Texture2D* picture = renderer ? renderer->sharedMaterial().texture.get() : nullptr;
    if (!picture) return GroundSurface::Hard;
    std::string_view name = picture->name;
    auto has = [&](std::string_view kind) { return name.find(kind) != std::string_view::npos; };
    if (has("snow")) return GroundSurface::Snow;
    if (has("grass")) return GroundSurface::Grass;
    constexpr std::array<std::string_view, 4> loose{"dirt", "sand", "gravel", "mud"};
    for (std::string_view kind : loose)
        if (has(kind)) return GroundSurface::Loose;
    return GroundSurface::Hard;
}

// What a collider without a picture (a terrain) says it is made of at the point.
GroundSurface MaterialSurface(engine::Surface surface) {
    switch (surface) {
    case engine::Surface::Snow:
    case engine::Surface::Ice:
        return GroundSurface::Snow;
    case engine::Surface::Grass:
        return GroundSurface::Grass;
    case engine::Surface::Dirt:
    case engine::Surface::Sand:
        return GroundSurface::Loose;
    default:
        return GroundSurface::Hard;
    }
}

// The height of the transform's world scale, worked out as its whole world scale is (the same
// products in the same order), without the other two axes.
float WorldHeightScale(const engine::Transform& t) {
    const engine::Transform* p = t.parent();
    return p ? WorldHeightScale(*p) * t.localScale().y : t.localScale().y;
}

// A thin box (a road, a pad) whose top is where `point` is.
bool LiesOn(const engine::MeshRenderer& r, const engine::Vec3& point) {
    constexpr float kThin = 0.1f, kAbove = 0.15f, kBelow = 0.05f;
    if (r.model || r.mesh != "box") return false;
    const engine::Transform& t = r.transform();
    const float height = WorldHeightScale(t); // most boxes (bricks, walls) are not thin: told cheaply
    if (height > kThin || height < 1e-4f) return false;
    engine::Vec3 size = t.lossyScale();
    engine::Vec3 local = t.InverseTransformPoint(point);
    return std::fabs(local.x) <= 0.5f && std::fabs(local.z) <= 0.5f && local.y >= -0.5f - kBelow / size.y &&
           local.y <= 0.5f + kAbove / size.y;
}
} // namespace

GroundSurface SurfaceOf(const engine::Collider* ground) {
    return ground ? PictureSurface(ground->object().GetComponent<engine::MeshRenderer>())
                  : GroundSurface::Hard;
}

GroundSurface SurfaceAt(const engine::Vec3& point, const engine::Collider* ground) {
    bool pictured = ground && ground->object().GetComponent<engine::MeshRenderer>();
    GroundSurface under = !ground || pictured ? SurfaceOf(ground) : MaterialSurface(ground->SurfaceAt(point));
    if (under == GroundSurface::Hard) return under;
    for (const engine::MeshRenderer* r : engine::MeshRenderer::All())
        if (LiesOn(*r, point)) return PictureSurface(r);
    return under;
}

} // namespace game
