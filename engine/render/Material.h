#pragma once
// Surface look of a mesh: a base picture tinted by a colour and repeated `tiling` times across the
// mesh's UVs, an optional detail picture (repeated more often and multiplied in around mid grey) and
// an optional normal map, smoothness (shine and reflection strength) and emission (light of its own).
// Material resources are "<name>.mat" JSON files, every field optional:
//   {"color": [r, g, b, a], "texture": "picture name", "tiling": [u, v], "detailTexture": "picture name",
//    "detailTiling": [u, v], "normalMap": "picture name", "smoothness": 0.5, "emission": [r, g, b],
//    "glow": 0.6}
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {

class Texture2D;

struct Material {
    std::string name;
    Color color = Color::White();
    std::shared_ptr<Texture2D> texture;
    Vec2 tiling{1, 1};
    std::shared_ptr<Texture2D> detailTexture;
    Vec2 detailTiling{8, 8};
    std::shared_ptr<Texture2D> normalMap;
    float smoothness = 0.5f;
    Color emission = Color::Black();
    float glow = 0; // light of its own in its own colour: emission + colour x glow

    static std::shared_ptr<Material> LoadFile(const std::string& path);
};

} // namespace engine
