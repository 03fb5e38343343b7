/*
 * Classifies ground by looking for material words in the name of the texture on its renderer. A
 * missing collider, renderer or texture gives Hard, and so does a name without a known word.
 */
#include "game/vehicle/GroundSurface.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <array>
#include <string_view>

namespace game {

GroundSurface SurfaceOf(const engine::Collider* ground) {
    if (!ground) return GroundSurface::Hard;
    auto* renderer = ground->object().GetComponent<engine::MeshRenderer>();
    const engine::Texture2D* picture = renderer ? renderer->sharedMaterial().texture.get() : nullptr;
    if (!picture) return GroundSurface::Hard;
    std::string_view name = picture->name;
    // Snow is tested first, so "snow_dirt" counts as Snow, not Loose. The search is case-sensitive
    // and matches anywhere in the name.
    if (name.find("snow") != std::string_view::npos) return GroundSurface::Snow;
    constexpr std::array<std::string_view, 5> loose{"grass", "dirt", "sand", "gravel", "mud"};
    for (std::string_view kind : loose)
        if (name.find(kind) != std::string_view::npos) return GroundSurface::Loose;
    return GroundSurface::Hard;
}

} // namespace game
