#pragma once
// Surface look of a mesh: colour, optional picture, smoothness (shine and reflection strength).
// Material resources are "<name>.mat" JSON files: {"color": [r, g, b, a], "texture": "picture name",
// "smoothness": 0.5}.
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {

class Texture2D;

struct Material {
    std::string name;
    Color color = Color::White();
    std::shared_ptr<Texture2D> texture;
    float smoothness = 0.5f;

    static std::shared_ptr<Material> LoadFile(const std::string& path);
};

} // namespace engine
