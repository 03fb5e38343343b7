/*
 * Turns normalised samples into a grid of metres centred on the origin and answers height, normal
 * and slope queries on it. Per-sample queries index the heights directly and need valid indices,
 * while HeightAt takes any position and clamps it.
 */
#include "engine/terrain/HeightGrid.h"

#include "engine/terrain/HeightMap.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Needs at least 2 samples a side, or the cell size divides by zero.
HeightGrid HeightGrid::FromMap(const HeightMap& map, Vec2 size, float lowest, float highest) {
    HeightGrid g;
    g.columns = map.width;
    g.rows = map.depth;
    g.cellX = std::max(size.x, 0.01f) / float(map.width - 1);
    g.cellZ = std::max(size.y, 0.01f) / float(map.depth - 1);
    g.heights.resize(map.samples.size());
    for (size_t k = 0; k < map.samples.size(); ++k)
        g.heights[k] = lowest + map.samples[k] * (highest - lowest);
    // The extremes come from the heights themselves, so they stay ordered even when the given
    // range is upside down.
    auto [lo, hi] = std::minmax_element(g.heights.begin(), g.heights.end());
    g.lowest = *lo;
    g.highest = *hi;
    return g;
}

Vec3 HeightGrid::Point(int i, int j) const {
    return {float(i) * cellX - sizeX() * 0.5f, Height(i, j), float(j) * cellZ - sizeZ() * 0.5f};
}

// Uses the neighbours on both sides, or one side at an edge, where the span is one cell.
// Neighbours at 1 m and 3 m with 2 m cells give dx = 2 / 4 = 0.5.
Vec3 HeightGrid::Normal(int i, int j) const {
    int i0 = std::max(i - 1, 0), i1 = std::min(i + 1, columns - 1);
    int j0 = std::max(j - 1, 0), j1 = std::min(j + 1, rows - 1);
    float dx = (Height(i1, j) - Height(i0, j)) / (float(i1 - i0) * cellX);
    float dz = (Height(i, j1) - Height(i, j0)) / (float(j1 - j0) * cellZ);
    return Vec3{-dx, 1, -dz}.Normalized();
}

float HeightGrid::SlopeDegrees(int i, int j) const {
    return std::acos(std::clamp(Normal(i, j).y, -1.0f, 1.0f)) * kRad2Deg;
}

bool HeightGrid::Contains(float x, float z) const {
    return !empty() && std::fabs(x) <= sizeX() * 0.5f && std::fabs(z) <= sizeZ() * 0.5f;
}

float HeightGrid::HeightAt(float x, float z) const {
    if (empty()) return 0;
    float gx = std::clamp((x + sizeX() * 0.5f) / cellX, 0.0f, float(columns - 1));
    float gz = std::clamp((z + sizeZ() * 0.5f) / cellZ, 0.0f, float(rows - 1));
    // The last sample starts no cell: with 5 columns, gx = 4 gives i = 3 and u = 1.
    int i = std::min(int(gx), columns - 2), j = std::min(int(gz), rows - 2);
    float u = gx - float(i), v = gz - float(j);
    float h00 = Height(i, j), h10 = Height(i + 1, j), h01 = Height(i, j + 1), h11 = Height(i + 1, j + 1);
    // Near triangle (i, j), (i + 1, j), (i, j + 1); far triangle (i + 1, j + 1), (i, j + 1), (i + 1, j).
    if (u + v <= 1) return h00 + u * (h10 - h00) + v * (h01 - h00);
    return h11 + (1 - u) * (h01 - h11) + (1 - v) * (h10 - h11);
}

} // namespace engine
