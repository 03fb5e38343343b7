#pragma once
// Triangles for mesh colliders: positions and index triples. Loaded as a resource from Wavefront
// OBJ files ("<name>.obj" under the resources folder) or built in code.
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct CollisionMesh {
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices; // three per triangle

    int triangleCount() const { return int(indices.size() / 3); }
};

class MeshFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the positions ("v") and faces ("f", polygons fanned into triangles) of OBJ text; other
// statements are skipped. Throws MeshFormatError naming `source` and the line on bad input.
CollisionMesh ParseObjMesh(const std::string& text, const std::string& source);
// Loads an OBJ file; logs the error and returns null when it is missing or malformed.
std::shared_ptr<CollisionMesh> LoadObjMesh(const std::string& path);
// Makes "<name>.obj" loadable through Resources::Load<CollisionMesh>.
void RegisterCollisionMeshLoader();

} // namespace engine
