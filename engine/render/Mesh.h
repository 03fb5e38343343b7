#pragma once
// Triangle meshes: positions, normals and texture coordinates, plus the built-in primitive shapes.
#include "engine/core/Math.h"
#include "engine/render/Matrix.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

class Mesh {
public:
    Mesh();
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    // Recomputes the bounds and marks the mesh changed so renderers upload it again.
    void Changed();
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    Vec3 boundsMin() const { return min_; }
    Vec3 boundsMax() const { return max_; }

    // Built-in shapes by name: "box" (alias "cube"), "sphere", "cylinder", "capsule", "plane", "quad",
    // "ramp", "torus" (a ring in the x-y plane), "arrow" (points along +z). Case does not matter.
    // Null for an unknown name. Each shape is built once and shared.
    static std::shared_ptr<const Mesh> Primitive(std::string_view name);
    static std::vector<std::string> PrimitiveNames();

private:
    uint64_t id_;
    uint64_t version_ = 0;
    Vec3 min_, max_;
};

// The world box (centre, half extents) of a mesh under a matrix.
void WorldBounds(const Mesh& mesh, const Mat4& m, Vec3& centre, Vec3& extents);

namespace meshgen {
// Builders used by the primitives and by models; each appends to `mesh`.
void Box(Mesh& mesh, const Vec3& size);
void Sphere(Mesh& mesh, float radius, int rings, int segments);
void Cylinder(Mesh& mesh, float radius, float height, int segments);
void Capsule(Mesh& mesh, float radius, float height, int rings, int segments);
void Plane(Mesh& mesh, float size, int cells);
void Quad(Mesh& mesh);
void Ramp(Mesh& mesh);
void Torus(Mesh& mesh, float major, float minor, int segments, int sides);
void Arrow(Mesh& mesh);
} // namespace meshgen

} // namespace engine
