#pragma once
// A model for cars and props: parts, each a mesh (a built-in shape or its own triangles) placed
// inside the model with its own colour. Model resources are "<name>.model" JSON files:
//   {"parts": [{"mesh": "box", "position": [0, 0.5, 0], "rotation": [0, 0, 0], "scale": [2, 1, 4],
//               "color": [1, 0, 0]},
//              {"vertices": [[x, y, z], ...], "triangles": [0, 1, 2, ...], "color": [...]}]}
#include "engine/core/Math.h"
#include "engine/render/Matrix.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Mesh;

struct ModelPart {
    std::shared_ptr<const Mesh> mesh;
    Mat4 local;
    Color color = Color::White();
};

struct Model {
    std::string name;
    std::vector<ModelPart> parts;

    // Reads a model file; on failure the error names the file, the part and the field.
    static std::shared_ptr<Model> LoadFile(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<Model> Parse(const std::string& text, const std::string& file, std::string* error);
};

} // namespace engine
