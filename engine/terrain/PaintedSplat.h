#pragma once
// A terrain's own splat (its layers' rules, see TerrainLayers.h) painted texel by texel as the
// texels are asked for: a run that draws nothing paints only those its wheels look up. The whole
// picture, for a texture, is painted by Paint().
#include "engine/core/Math.h"
#include "engine/terrain/HeightGrid.h"
#include "engine/terrain/TerrainLayers.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class PaintedSplat {
public:
    PaintedSplat(std::shared_ptr<const HeightGrid> grid, std::vector<TerrainLayer> layers, float noise,
                 float noiseScale);
    int width() const { return grid_->columns; }
    int height() const { return grid_->rows; }
    // The weights at texel (i, j), as the painted texture holds them (clamped to the picture).
    Color Texel(int i, int j) const;
    // Every texel, as RGBA rows (row j = samples j along z).
    std::vector<uint8_t> Paint() const;

private:
    std::shared_ptr<const HeightGrid> grid_;
    std::vector<TerrainLayer> layers_;
    float noise_, noiseScale_;
    mutable std::vector<uint8_t> rgba_;
    mutable std::vector<bool> painted_;
};

} // namespace engine
