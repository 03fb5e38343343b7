#pragma once
// A heightmap file: a 16-bit greyscale PNG ("<name>.height.png", found under assets/terrain/). Each
// pixel is a height sample, 0 the lowest and 65535 the highest height of the terrain that uses it.
// Seen from above like a map: the picture's columns run along +x, its top row is the far (+z) edge.
// Anything else (8-bit, colour, palette, smaller than 2 x 2 or larger than kMaxHeightMapSize on a
// side, a damaged or truncated file) is an error that names the file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kMaxHeightMapSize = 4097;

struct HeightMap {
    int width = 0, depth = 0; // samples along x and along z
    // Sample (i, j) at [j * width + i]: i along +x, j along +z (row 0 is the near edge, the picture's
    // bottom row), each 0 to 1.
    std::vector<float> samples;

    float At(int i, int j) const { return samples[size_t(j) * size_t(width) + size_t(i)]; }
    static std::optional<HeightMap> Decode(const std::vector<uint8_t>& bytes, std::string* error);
    // Reads a heightmap file; the error names the file.
    static std::shared_ptr<HeightMap> LoadFile(const std::string& path, std::string* error);
};

} // namespace engine
