#pragma once
// The surface of a terrain in its own frame: a grid of heights in metres over the rectangle
// [-sizeX/2, sizeX/2] x [-sizeZ/2, sizeZ/2]. Each cell is split into two triangles along the
// diagonal from its (+x, near) corner to its (-x, far) corner, which is how Bullet's height field
// splits it, so the drawn mesh, the collider and HeightAt all describe the same surface.
#include "engine/core/Math.h"

#include <vector>

namespace engine {

struct HeightMap;

struct HeightGrid {
    int columns = 0, rows = 0; // samples along x and along z
    float cellX = 1, cellZ = 1;
    std::vector<float> heights; // sample (i, j) at [j * columns + i]
    float lowest = 0, highest = 0;

    // Heights lowest + sample x (highest - lowest) over a size x size metre rectangle.
    static HeightGrid FromMap(const HeightMap& map, Vec2 size, float lowest, float highest);
    bool empty() const { return columns < 2 || rows < 2; }
    float sizeX() const { return cellX * float(columns - 1); }
    float sizeZ() const { return cellZ * float(rows - 1); }
    float Height(int i, int j) const { return heights[size_t(j) * size_t(columns) + size_t(i)]; }
    // The position of sample (i, j) in the terrain's frame.
    Vec3 Point(int i, int j) const;
    // The smooth normal at sample (i, j), from the heights around it.
    Vec3 Normal(int i, int j) const;
    // Slope at sample (i, j) in degrees (0 flat).
    float SlopeDegrees(int i, int j) const;
    // Height of the surface at (x, z) in the terrain's frame, clamped to the grid's edges.
    float HeightAt(float x, float z) const;
    bool Contains(float x, float z) const;
};

} // namespace engine
