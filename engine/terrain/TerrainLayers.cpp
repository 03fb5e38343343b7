/*
 * Turns the rules of up to four ground layers into a picture of blend weights, one RGBA texel per
 * height sample, and reads such pictures back. PaintSplat runs PaintSplatTexel over the grid row
 * by row; a texel depends on no other texel, so it can also be painted alone. SplatWeights blends
 * the four texels around a (u, v), and StrongestLayer turns those weights into a layer index.
 * Nothing is kept between calls.
 */
#include "engine/terrain/TerrainLayers.h"

#include "engine/data/TypeBuilder.h"
#include "engine/terrain/HeightGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

void TerrainLayer::Register(RecordBuilder<TerrainLayer>& b) {
    b.field("name", &TerrainLayer::name)
        .field("texture", &TerrainLayer::texture)
        .field("tint", &TerrainLayer::tint)
        .field("tileSize", &TerrainLayer::tileSize)
        .field("minHeight", &TerrainLayer::minHeight)
        .field("maxHeight", &TerrainLayer::maxHeight)
        .field("minSlope", &TerrainLayer::minSlope)
        .field("maxSlope", &TerrainLayer::maxSlope)
        .field("heightBlend", &TerrainLayer::heightBlend)
        .field("slopeBlend", &TerrainLayer::slopeBlend);
}

namespace {
// Deterministic value noise in 0..1 (the same terrain paints the same everywhere, every run).
float Hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and large products are fine
    // here where int would overflow.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 24 bits, which a float holds exactly, so both 0 and 1 can come out.
    return float((h ^ (h >> 16)) & 0xffffffu) / float(0xffffff);
}

float ValueNoise(float x, float y, int seed) {
    // floor, not a plain cast, keeps fx and fy in 0..1 for negative coordinates too: -0.25 gives
    // cell -1 and fraction 0.75.
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = x - float(ix), fy = y - float(iy);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed), c = Hash(ix, iy + 1, seed),
          d = Hash(ix + 1, iy + 1, seed);
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

// 1 inside [lo, hi], 0 outside, with ramps `soft` wide centred on the bounds.
float Inside(float value, float lo, float hi, float soft) {
    // A width of 0 means a hard edge, and must not reach the divisions below. With lo 10 and soft
    // 2, heights 9, 10 and 11 give 0, 0.5 and 1.
    if (soft <= 0) return value >= lo && value <= hi ? 1.0f : 0.0f;
    return std::clamp((value - lo) / soft + 0.5f, 0.0f, 1.0f) *
           std::clamp((hi - value) / soft + 0.5f, 0.0f, 1.0f);
}
} // namespace

void PaintSplatTexel(const HeightGrid& grid, const std::vector<TerrainLayer>& layers, float noise,
                     float noiseScale, int i, int j, uint8_t* px) {
    int count = std::min(int(layers.size()), kMaxTerrainLayers);
    float scale = 1 / std::max(noiseScale, 0.01f);
    Vec3 p = grid.Point(i, j);
    // Layer 0 starts with the whole weight, so a terrain with no layers or just one still gets a
    // valid texel.
    float w[kMaxTerrainLayers] = {1, 0, 0, 0};
    const float groundSlope = count > 1 ? grid.SlopeDegrees(i, j) : 0;
    for (int k = 1; k < count; ++k) {
        const TerrainLayer& l = layers[size_t(k)];
        // The layer index is the seed, so each layer's border wobbles in its own pattern, between
        // -1 and 1.
        float wobble = noise > 0 ? ValueNoise(p.x * scale, p.z * scale, k) * 2 - 1 : 0;
        // Noise 1.5 moves the height by up to 1.5 m and the slope by up to 4.5 degrees, so flat
        // ground can get a slope below 0; the open bounds of -1000 and 1000 keep it covered.
        float h = p.y + wobble * noise, slope = groundSlope + wobble * noise * 3;
        // A slope range that starts at flat or ends at vertical has no edge there.
        float cover = Inside(h, l.minHeight, l.maxHeight, l.heightBlend) *
                      Inside(slope, l.minSlope > 0 ? l.minSlope : -1000, l.maxSlope < 90 ? l.maxSlope : 1000,
                             l.slopeBlend);
        // Scaling the earlier weights by what is left keeps the sum at 1: covers 0.25 then 0.5
        // give 0.75, 0.25 and then 0.375, 0.125, 0.5.
        for (int before = 0; before < k; ++before)
            w[before] *= 1 - cover;
        w[k] = cover;
    }
    // Each weight is rounded on its own, so the bytes may miss 255 by a little: 0.375, 0.125, 0.5
    // become 96, 32, 128.
    for (int k = 0; k < 4; ++k)
        px[k] = uint8_t(std::lround(std::clamp(w[k], 0.0f, 1.0f) * 255));
}

std::vector<uint8_t> PaintSplat(const HeightGrid& grid, const std::vector<TerrainLayer>& layers, float noise,
                                float noiseScale) {
    std::vector<uint8_t> rgba(size_t(grid.columns) * size_t(grid.rows) * 4, 0);
    for (int j = 0; j < grid.rows; ++j)
        for (int i = 0; i < grid.columns; ++i)
            PaintSplatTexel(grid, layers, noise, noiseScale, i, j,
                            &rgba[(size_t(j) * size_t(grid.columns) + size_t(i)) * 4]);
    return rgba;
}

Color SplatWeights(int w, int h, const std::function<Color(int, int)>& texel, float u, float v) {
    if (w <= 0 || h <= 0) return {1, 0, 0, 0};
    // Texel centres lie at half steps, hence the 0.5: with w 4, u 0.5 gives x 1.5, midway between
    // texels 1 and 2.
    float x = std::clamp(u * float(w) - 0.5f, 0.0f, float(w - 1)),
          y = std::clamp(v * float(h) - 0.5f, 0.0f, float(h - 1));
    int x0 = std::min(int(x), w - 1), y0 = std::min(int(y), h - 1);
    int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    float fx = x - float(x0), fy = y - float(y0);
    Color a = texel(x0, y0), b = texel(x1, y0), c = texel(x0, y1), d = texel(x1, y1);
    auto mix = [](const Color& p, const Color& q, float t) {
        return Color{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
                     p.a + (q.a - p.a) * t};
    };
    return mix(mix(a, b, fx), mix(c, d, fx), fy);
}

Color SplatWeights(const Texture2D& splat, float u, float v) {
    return SplatWeights(
        splat.width(), splat.height(), [&](int x, int y) { return splat.GetPixel(x, y); }, u, v);
}

int StrongestLayer(const Color& weights, int layerCount) {
    const float w[4] = {weights.r, weights.g, weights.b, weights.a};
    int best = 0;
    // A tie goes to the lower index, and channels past layerCount are ignored.
    for (int k = 1; k < std::min(layerCount, 4); ++k)
        if (w[k] > w[best]) best = k;
    return best;
}

} // namespace engine
