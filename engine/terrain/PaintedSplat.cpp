/*
 * Computes splat texels on demand and caches them as RGBA bytes with a painted flag each, so
 * Texel() works out a texel once. Paint() bypasses that cache and computes the whole picture anew.
 */
#include "engine/terrain/PaintedSplat.h"

#include <algorithm>

namespace engine {

PaintedSplat::PaintedSplat(std::shared_ptr<const HeightGrid> grid, std::vector<TerrainLayer> layers,
                           float noise, float noiseScale)
    : grid_(std::move(grid)), layers_(std::move(layers)), noise_(noise), noiseScale_(noiseScale) {}

Color PaintedSplat::Texel(int i, int j) const {
    if (width() <= 0 || height() <= 0) return Color::Clear();
    i = std::clamp(i, 0, width() - 1);
    j = std::clamp(j, 0, height() - 1);
    const size_t at = size_t(j) * size_t(width()) + size_t(i);
    // The buffers are allocated at the first lookup, so an unused splat costs no memory.
    if (painted_.empty()) {
        painted_.assign(size_t(width()) * size_t(height()), false);
        rgba_.assign(painted_.size() * 4, 0);
    }
    uint8_t* p = &rgba_[at * 4];
    if (!painted_[at]) {
        PaintSplatTexel(*grid_, layers_, noise_, noiseScale_, i, j, p);
        painted_[at] = true;
    }
    // Bytes become fractions: 255 gives 1, 51 gives 0.2.
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::vector<uint8_t> PaintedSplat::Paint() const {
    return PaintSplat(*grid_, layers_, noise_, noiseScale_);
}

} // namespace engine
