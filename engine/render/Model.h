#pragma once
// A model for cars and props, read from a glTF 2.0 file (".glb" binary or ".gltf" text with its
// buffers and pictures beside it). Every mesh primitive of every node becomes a part: its triangles
// turned into the engine's frame (glTF's +x is our -x; winding reversed to match), placed by the
// node hierarchy, with the primitive's material (base colour factor and picture, roughness as
// smoothness, emission, alpha blending). Parts keep the names of their nodes so a renderer can show
// one named node of a file (a car's "Body", a wheel's "Rim").
// Damaged or hostile files are refused with an error naming the file and the reason; files the
// model refers to must lie in the model's own folder (pictures may also be the game's shared
// textures in assets/textures, "../textures/grass.png", loaded once for every model that names them).
#include "engine/render/Matrix.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mesh;
struct Material;

struct ModelPart {
    std::shared_ptr<const Mesh> mesh;
    Mat4 local; // placement inside the model
    std::shared_ptr<const Material> material;
    // Names of the nodes from the root of the file down to the part's own node.
    std::vector<std::string> nodePath;
    bool InNode(const std::string& node) const;
};

struct Model {
    std::string name;
    std::vector<ModelPart> parts;

    // The most a model may hold (a car is a few thousand triangles).
    static constexpr size_t kMaxVertices = 1 << 20;
    static constexpr size_t kMaxIndices = 3 << 20;
    static constexpr size_t kMaxParts = 4096;
    static constexpr size_t kMaxFileBytes = 64u << 20;
    static constexpr int kMaxNodeDepth = 64;

    // Reads a ".glb" or ".gltf" file; on failure returns null and `error` names the file and the reason.
    static std::shared_ptr<Model> LoadFile(const std::string& path, std::string* error = nullptr);
    // The same from bytes already read; `path` names the file and its folder (for relative uris).
    static std::shared_ptr<Model> Parse(const std::vector<uint8_t>& bytes, const std::string& path,
                                        std::string* error);
};

} // namespace engine
