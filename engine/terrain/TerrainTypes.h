#pragma once
namespace engine {
// Registers the Terrain and WaterSurface components and the heightmap files ("<name>.height.png" under
// assets/terrain/).
void RegisterTerrainTypes();
} // namespace engine
