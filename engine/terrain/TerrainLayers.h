#pragma once
// The ground layers of a terrain (up to four: grass, dirt, sand, rock...) and how they are spread.
// A splat picture holds one weight per layer in its red, green, blue and alpha channels. Without a
// painted one the terrain paints its own from each layer's rules: layer 0 covers everything, and
// every later layer paints over the ones before it where the ground's height and slope fall in its
// ranges (edges softened by heightBlend and slopeBlend, wobbled by noise so the borders are not
// contour lines).
#include "engine/core/Math.h"
#include "engine/data/Resources.h"
#include "engine/render/Texture.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

template <class R> class RecordBuilder;
struct HeightGrid;

inline constexpr int kMaxTerrainLayers = 4;

struct TerrainLayer {
    std::string name = "grass"; // the surface name SurfaceAt reports (grip is looked up by it)
    ResourceRef<Texture2D> texture;
    Color tint = Color::White();
    float tileSize = 8; // metres one repeat of the picture covers
    // Where a layer after the first covers the ground: heights in the terrain's frame, slopes in degrees.
    float minHeight = -100000, maxHeight = 100000;
    float minSlope = 0, maxSlope = 90;
    float heightBlend = 2, slopeBlend = 6;

    static void Register(RecordBuilder<TerrainLayer>& b);
};

// Weights of the layers at sample (i, j) of the grid, as the four bytes of an RGBA texel.
void PaintSplatTexel(const HeightGrid& grid, const std::vector<TerrainLayer>& layers, float noise,
                     float noiseScale, int i, int j, uint8_t* rgba);
// Weights of the layers at every sample of the grid, as RGBA rows (row j = samples j along z).
std::vector<uint8_t> PaintSplat(const HeightGrid& grid, const std::vector<TerrainLayer>& layers, float noise,
                                float noiseScale);

// The layer weights of a splat picture at (u, v), filtered as the GPU filters it (bilinear between
// texel centres, clamped at the edges), and the strongest one.
Color SplatWeights(const Texture2D& splat, float u, float v);
// The same for a width x height splat whose texels `texel` gives (x, y from the bottom left).
Color SplatWeights(int width, int height, const std::function<Color(int, int)>& texel, float u, float v);
int StrongestLayer(const Color& weights, int layerCount);

} // namespace engine
