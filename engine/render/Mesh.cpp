/*
 * Builds triangle meshes and keeps their bounds. The meshgen builders append vertices and indices
 * to whatever the mesh already holds, offsetting indices by the vertex count they find, so shapes
 * can be combined in one mesh. They leave the bounds alone, so Changed has to run after the last
 * vertex edit and before the bounds are read. Primitive gets this done for the named shapes
 * through Build and then serves one shared copy from a cache under a lock.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>

namespace engine {

namespace {
// Starts at 1, so no constructed mesh gets id 0; atomic so that meshes can be made on several
// threads at once.
std::atomic<uint64_t> nextMeshId{1};

void Triangle(Mesh& m, const Vertex& a, const Vertex& b, const Vertex& c) {
    auto base = uint32_t(m.vertices.size());
    m.vertices.push_back(a);
    m.vertices.push_back(b);
    m.vertices.push_back(c);
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// A flat quad from four corners in order; the normal is given.
void Face(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // Taken before the pushes: in a mesh that already has 4 vertices the corners become 4 to 7 and
    // the triangles 4, 5, 6 and 4, 6, 7.
    auto base = uint32_t(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}});
    m.vertices.push_back({b, n, {1, 0}});
    m.vertices.push_back({c, n, {1, 1}});
    m.vertices.push_back({d, n, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Indices of a grid of (rows + 1) x (cols + 1) vertices starting at `base`.
void GridIndices(Mesh& m, uint32_t base, int rows, int cols) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // A row holds cols + 1 vertices. With base 0 and cols 2, the cell at r 1, c 0 has
            // corners 3 and 4 in its own row and 6 and 7 in the next.
            uint32_t i0 = base + uint32_t(r * (cols + 1) + c), i1 = i0 + 1;
            uint32_t i2 = i0 + uint32_t(cols + 1), i3 = i2 + 1;
            m.indices.insert(m.indices.end(), {i0, i2, i1, i1, i2, i3});
        }
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char can hold outside ASCII, hence
    // the unsigned cast.
    for (auto& ch : out)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// Expects a lower-case name and returns null for one it does not know; a name added here also
// belongs in PrimitiveNames.
std::shared_ptr<Mesh> Build(const std::string& name) {
    auto m = std::make_shared<Mesh>();
    if (name == "box" || name == "cube")
        meshgen::Box(*m, {1, 1, 1});
    else if (name == "sphere")
        meshgen::Sphere(*m, 0.5f, 16, 24);
    else if (name == "cylinder")
        meshgen::Cylinder(*m, 0.5f, 2.0f, 24);
    else if (name == "capsule")
        meshgen::Capsule(*m, 0.5f, 2.0f, 8, 24);
    else if (name == "plane")
        meshgen::Plane(*m, 10.0f, 10);
    else if (name == "quad")
        meshgen::Quad(*m);
    else if (name == "ramp")
        meshgen::Ramp(*m);
    else if (name == "torus")
        meshgen::Torus(*m, 0.5f, 0.08f, 48, 12);
    else if (name == "arrow")
        meshgen::Arrow(*m);
    else
        return nullptr;
    m->Changed();
    return m;
}
} // namespace

Mesh::Mesh() : id_(nextMeshId++) {}

void Mesh::Changed() {
    ++version_;
    // Without vertices there is no first position to start from, so the box collapses to the
    // default point.
    if (vertices.empty()) {
        min_ = max_ = {};
        return;
    }
    min_ = max_ = vertices[0].position;
    for (auto& v : vertices)
        for (int i = 0; i < 3; ++i) {
            min_[i] = std::min(min_[i], v.position[i]);
            max_[i] = std::max(max_[i], v.position[i]);
        }
}

std::shared_ptr<const Mesh> Mesh::Primitive(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Mesh>> cache;
    std::string key = Lower(name);
    // Folds the alias into one key, so both names share a single cache entry.
    if (key == "cube") key = "box";
    // Held through the build as well, so two threads asking for the same new shape cannot both
    // build it.
    std::lock_guard lock(mutex);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto mesh = Build(key);
    if (mesh) cache[key] = mesh;
    return mesh;
}

std::vector<std::string> Mesh::PrimitiveNames() {
    return {"box", "sphere", "cylinder", "capsule", "plane", "quad", "ramp", "torus", "arrow"};
}

void WorldBounds(const Mesh& mesh, const Mat4& m, Vec3& centre, Vec3& extents) {
    // Uses the bounds from the last Changed call; a box from -1 to 3 on one axis gives centre 1
    // and extent 2.
    TransformBox(m, (mesh.boundsMin() + mesh.boundsMax()) * 0.5f,
                 (mesh.boundsMax() - mesh.boundsMin()) * 0.5f, centre, extents);
}

namespace meshgen {

void Box(Mesh& m, const Vec3& size) {
    Vec3 h = size * 0.5f;
    float x = h.x, y = h.y, z = h.z;
    // Four vertices per face, 24 in all, because each corner needs a different normal on each of
    // its three faces.
    Face(m, {x, -y, -z}, {x, -y, z}, {x, y, z}, {x, y, -z}, {1, 0, 0});
    Face(m, {-x, -y, z}, {-x, -y, -z}, {-x, y, -z}, {-x, y, z}, {-1, 0, 0});
    Face(m, {-x, y, -z}, {x, y, -z}, {x, y, z}, {-x, y, z}, {0, 1, 0});
    Face(m, {-x, -y, z}, {x, -y, z}, {x, -y, -z}, {-x, -y, -z}, {0, -1, 0});
    Face(m, {x, -y, z}, {-x, -y, z}, {-x, y, z}, {x, y, z}, {0, 0, 1});
    Face(m, {-x, -y, -z}, {x, -y, -z}, {x, y, -z}, {-x, y, -z}, {0, 0, -1});
}

void Sphere(Mesh& m, float radius, int rings, int segments) {
    auto base = uint32_t(m.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        float v = float(r) / float(rings);
        float theta = v * kPi;
        // Runs to segments inclusive: the last column repeats the first one's positions with u = 1
        // instead of 0, so the texture does not run backwards across the seam. 16 rings and 24
        // segments give 17 * 25 = 425 vertices.
        for (int s = 0; s <= segments; ++s) {
            float u = float(s) / float(segments);
            float phi = u * 2 * kPi;
            Vec3 n{std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)};
            m.vertices.push_back({n * radius, n, {u, v}});
        }
    }
    GridIndices(m, base, rings, segments);
}

namespace {
// A vertical tube of the given radius between two heights, normals pointing outward.
void Tube(Mesh& m, float radius, float y0, float y1, int segments) {
    auto base = uint32_t(m.vertices.size());
    for (int r = 0; r <= 1; ++r)
        for (int s = 0; s <= segments; ++s) {
            float u = float(s) / float(segments), phi = u * 2 * kPi;
            Vec3 n{std::cos(phi), 0, std::sin(phi)};
            m.vertices.push_back({{n.x * radius, r == 0 ? y0 : y1, n.z * radius}, n, {u, float(r)}});
        }
    GridIndices(m, base, 1, segments);
}

void Disc(Mesh& m, float radius, float y, float ny, int segments) {
    // Slices use their own vertices, so the flat cap normal stays apart from the tube's outward
    // ones at the rim.
    Vertex centre{{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}};
    for (int s = 0; s < segments; ++s) {
        float a0 = float(s) / float(segments) * 2 * kPi, a1 = float(s + 1) / float(segments) * 2 * kPi;
        Vertex p0{{std::cos(a0) * radius, y, std::sin(a0) * radius},
                  {0, ny, 0},
                  {0.5f + std::cos(a0) * 0.5f, 0.5f + std::sin(a0) * 0.5f}};
        Vertex p1{{std::cos(a1) * radius, y, std::sin(a1) * radius},
                  {0, ny, 0},
                  {0.5f + std::cos(a1) * 0.5f, 0.5f + std::sin(a1) * 0.5f}};
        Triangle(m, centre, p0, p1);
    }
}

// Half a sphere (upper if sign > 0) centred at height cy.
void Dome(Mesh& m, float radius, float cy, float sign, int rings, int segments) {
    auto base = uint32_t(m.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        // Ring 0 is the equator, where the normal equals the Tube's, so shading continues smoothly
        // over the join; the last ring closes at the pole.
        float theta = float(r) / float(rings) * kPi * 0.5f;
        for (int s = 0; s <= segments; ++s) {
            float u = float(s) / float(segments), phi = u * 2 * kPi;
            Vec3 n{std::cos(theta) * std::cos(phi), sign * std::sin(theta), std::cos(theta) * std::sin(phi)};
            m.vertices.push_back(
                {Vec3{n.x * radius, cy + n.y * radius, n.z * radius}, n, {u, float(r) / float(rings)}});
        }
    }
    GridIndices(m, base, rings, segments);
}
} // namespace

void Cylinder(Mesh& m, float radius, float height, int segments) {
    float h = height * 0.5f;
    Tube(m, radius, -h, h, segments);
    Disc(m, radius, h, 1, segments);
    Disc(m, radius, -h, -1, segments);
}

void Capsule(Mesh& m, float radius, float height, int rings, int segments) {
    // The height counts the domes: radius 0.5 and height 2 leave a tube from -0.5 to 0.5. A height
    // below twice the radius gives 0, two domes meeting as a sphere.
    float h = std::max(0.0f, height * 0.5f - radius);
    Tube(m, radius, -h, h, segments);
    Dome(m, radius, h, 1, rings, segments);
    Dome(m, radius, -h, -1, rings, segments);
}

void Plane(Mesh& m, float size, int cells) {
    auto base = uint32_t(m.vertices.size());
    for (int r = 0; r <= cells; ++r)
        for (int c = 0; c <= cells; ++c) {
            float u = float(c) / float(cells), v = float(r) / float(cells);
            m.vertices.push_back({{(u - 0.5f) * size, 0, (v - 0.5f) * size}, {0, 1, 0}, {u, v}});
        }
    GridIndices(m, base, cells, cells);
}

void Quad(Mesh& m) {
    Face(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
}

void Ramp(Mesh& m) {
    const float h = 0.5f;
    Vec3 slope = Vec3{0, 1, -1}.Normalized();
    Face(m, {-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}, slope);
    Face(m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
    Face(m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
    Triangle(m, {{h, -h, -h}, {1, 0, 0}, {0, 0}}, {{h, -h, h}, {1, 0, 0}, {1, 0}},
             {{h, h, h}, {1, 0, 0}, {1, 1}});
    Triangle(m, {{-h, -h, h}, {-1, 0, 0}, {0, 0}}, {{-h, -h, -h}, {-1, 0, 0}, {1, 0}},
             {{-h, h, h}, {-1, 0, 0}, {0, 1}});
}

void Torus(Mesh& m, float major, float minor, int segments, int sides) {
    auto base = uint32_t(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float u = float(s) / float(segments), a = u * 2 * kPi;
        Vec3 dir{std::cos(a), std::sin(a), 0};
        for (int k = 0; k <= sides; ++k) {
            float v = float(k) / float(sides), b = v * 2 * kPi;
            // The normal turns from the ring's outward direction towards z; major 0.5 and minor
            // 0.08 give radii from 0.42 to 0.58 in the x-y plane.
            Vec3 n = dir * std::cos(b) + Vec3{0, 0, std::sin(b)};
            m.vertices.push_back({dir * major + n * minor, n, {u, v}});
        }
    }
    GridIndices(m, base, segments, sides);
}

void Arrow(Mesh& m) {
    // A shaft from z = -0.5 to 0.1 and a pyramid head up to z = 0.5.
    size_t first = m.vertices.size();
    Box(m, {0.2f, 0.1f, 0.6f});
    // The box is built around the origin, z -0.3 to 0.3, so moving it by -0.2 gives -0.5 to 0.1.
    // Starting at first leaves vertices that were in the mesh before untouched.
    for (size_t i = first; i < m.vertices.size(); ++i)
        m.vertices[i].position.z -= 0.2f;
    Vec3 tip{0, 0, 0.5f}, l{-0.3f, 0, 0.1f}, r{0.3f, 0, 0.1f}, t{0, 0.1f, 0.1f}, b{0, -0.1f, 0.1f};
    auto tri = [&](Vec3 a, Vec3 c, Vec3 d) {
        Vec3 n = Cross(c - a, d - a).Normalized();
        Triangle(m, {a, n, {0, 0}}, {c, n, {1, 0}}, {d, n, {0, 1}});
    };
    tri(tip, t, r);
    tri(tip, l, t);
    tri(tip, r, b);
    tri(tip, b, l);
    tri(l, r, t);
    tri(l, b, r);
}

} // namespace meshgen
} // namespace engine
