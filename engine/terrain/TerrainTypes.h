#pragma once
namespace engine {
// Registers the Terrain component and the heightmap files ("<name>.height.png" under assets/terrain/).
void RegisterTerrainTypes();
} // namespace engine
