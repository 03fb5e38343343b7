/*
 * Makes the terrain components known to the type registry and tells Resources where heightmaps are
 * and how to load them. Later calls do nothing.
 */
#include "engine/terrain/TerrainTypes.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"
#include "engine/terrain/HeightMap.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainPlacement.h"
#include "engine/terrain/WaterSurface.h"

namespace engine {

void RegisterTerrainTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterType<Terrain>("Terrain");
    RegisterType<WaterSurface>("WaterSurface");
    RegisterType<TerrainPlacement>("TerrainPlacement");
    Resources::AddSearchFolder("terrain");
    Resources::RegisterLoader<HeightMap>(".height.png", [](const std::string& path) {
        std::string error;
        auto map = HeightMap::LoadFile(path, &error);
        // A failed load is logged here and its empty result is still returned to the caller.
        if (!map) Log::Error(error);
        return map;
    });
}

} // namespace engine
