/*
 * At start, lifts each direct child by the ground height GroundUnder finds for its position.
 * Deeper descendants are not visited themselves.
 */
#include "engine/terrain/TerrainPlacement.h"

#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/terrain/Terrain.h"

#include <algorithm>

namespace engine {

void TerrainPlacement::Start() {
    for (const auto& child : object().children()) {
        Transform& t = child->transform();
        Vec3 p = t.position();
        float height = 0;
        // The height is added to the child's own y: 1 over ground at 5 ends at 6. A second run
        // would raise it again.
        if (GroundUnder(p.x, p.z, height)) t.SetPosition({p.x, p.y + height, p.z});
    }
}

bool TerrainPlacement::GroundUnder(float x, float z, float& height) const {
    const Terrain* ground = Terrain::Under(x, z);
    if (!ground || !ground->HeightAt(x, z, height)) return false;
    const float r = std::max(footprint, 0.0f);
    const float around[4][2] = {{r, 0}, {-r, 0}, {0, r}, {0, -r}};
    for (const auto& d : around) {
        float h = 0;
        // Points past the terrain's edge are skipped, leaving the minimum to the others.
        if (ground->HeightAt(x + d[0], z + d[1], h)) height = std::min(height, h);
    }
    return true;
}

void TerrainPlacement::Register(TypeBuilder<TerrainPlacement>& t) {
    t.field("footprint", &TerrainPlacement::footprint);
}

} // namespace engine
