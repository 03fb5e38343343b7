#pragma once
// Levels of detail of a terrain chunk. Level k samples every 2^k-th height of the chunk (its last
// row and column always kept), so a distant chunk is drawn with a sixteenth of the triangles of a
// near one. Each level knows how far its surface strays from the full grid (its error in metres);
// the drawn level is the coarsest whose error covers at most a pixel or two on the screen. Where
// chunks of different levels meet, skirts (strips hanging down from the chunk's inner edges) hide
// the cracks between their edges.
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/terrain/HeightGrid.h"

#include <memory>
#include <vector>

namespace engine {

struct TerrainChunk {
    std::vector<std::shared_ptr<Mesh>> levels; // 0: every sample
    std::vector<float> errors;                 // metres, per level; 0 for level 0
};

struct TerrainLodOptions {
    int levels = 5;         // steps 1, 2, 4, 8, 16
    float skirtDepth = 1;   // metres the skirts reach below the chunk's edges
    bool skirtWest = false; // which edges have a neighbour (skirts only there)
    bool skirtEast = false;
    bool skirtSouth = false;
    bool skirtNorth = false;
};

// The chunk over samples i0..i1 x j0..j1 of the grid.
TerrainChunk BuildTerrainChunk(const HeightGrid& grid, int i0, int j0, int i1, int j1,
                               const TerrainLodOptions& options);
// The most a level's surface strays from the grid's heights over the chunk (metres).
float LevelError(const HeightGrid& grid, int i0, int j0, int i1, int j1, int step);
// The level to draw at `distance` metres when a metre one metre away covers `pixelsPerMetre`
// pixels: the coarsest whose error shows as at most `maxPixels`.
int PickTerrainLevel(const TerrainChunk& chunk, float distance, float pixelsPerMetre, float maxPixels);

} // namespace engine
