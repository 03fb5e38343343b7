/*
 * Moves a flat vertex grid up and down as the sum of three sine swells. Awake sizes the mesh,
 * writes its triangles once and hands it to the MeshRenderer; after that Update only has Shape
 * rewrite the vertices for the current time. Shape and HeightAt share one formula in Surface, so a
 * height query agrees with the drawn vertices at the same time.
 */
#include "engine/terrain/WaterSurface.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

namespace {
// Three swells from different headings, the longest carrying half the height.
struct Swell {
    float dirX, dirZ, lengthShare, heightShare, speedShare;
};
// The height shares add up to 1, so the swells together stay within waveHeight; the directions are
// close to unit length, so lengths and speeds hold along them.
constexpr Swell kSwells[] = {
    {0.8f, 0.6f, 1.0f, 0.5f, 1.0f}, {-0.35f, 0.94f, 0.61f, 0.3f, 0.8f}, {0.97f, -0.26f, 0.37f, 0.2f, 0.62f}};
} // namespace

// mesh_ and side_ are left out on purpose: the copy gets its own mesh, filled by its own Awake,
// and does not share vertices with the source.
WaterSurface::WaterSurface(const WaterSurface& o)
    : Component(o), size(o.size), cells(o.cells), waveHeight(o.waveHeight), waveLength(o.waveLength),
      waveSpeed(o.waveSpeed) {}

float WaterSurface::HeightAt(float x, float z, float t) const {
    Vec3 slope;
    return Surface(x, z, t, slope);
}

float WaterSurface::Surface(float x, float z, float t, Vec3& normal) const {
    float h = 0, dx = 0, dz = 0;
    for (const Swell& s : kSwells) {
        // Radians per metre; the 0.1 m minimum keeps a zero or negative waveLength from breaking
        // the division.
        float k = 2 * kPi / std::max(waveLength * s.lengthShare, 0.1f);
        float phase = (x * s.dirX + z * s.dirZ - waveSpeed * s.speedShare * t) * k;
        // Half, because a sine spans twice its amplitude: waveHeight 0.2 and share 0.5 give 0.05,
        // a swing of 0.1 m.
        float amplitude = waveHeight * 0.5f * s.heightShare;
        h += std::sin(phase) * amplitude;
        // Derivative of the sine along the swell's heading, split into x and z below.
        float rise = std::cos(phase) * amplitude * k;
        dx += rise * s.dirX;
        dz += rise * s.dirZ;
    }
    // A surface y = h(x, z) has the normal (-dh/dx, 1, -dh/dz) before normalizing.
    normal = Vec3{-dx, 1, -dz}.Normalized();
    return h;
}

void WaterSurface::Awake() {
    // Vertices per side, one more than cells: 64 cells need 65. The lower clamp also keeps Shape
    // from dividing by zero.
    side_ = std::clamp(cells, 2, 256) + 1;
    mesh_->vertices.resize(size_t(side_) * size_t(side_));
    mesh_->indices.clear();
    for (int j = 0; j + 1 < side_; ++j)
        for (int i = 0; i + 1 < side_; ++i) {
            auto at = [&](int a, int b) { return uint32_t(b * side_ + a); };
            // Two triangles per cell, sharing the diagonal and wound the same way.
            for (uint32_t k :
                 {at(i, j), at(i, j + 1), at(i + 1, j), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)})
                mesh_->indices.push_back(k);
        }
    Shape(0);
    if (auto* r = GetComponent<MeshRenderer>())
        r->SetMesh(mesh_);
    else
        Log::Errorf("WaterSurface on \"{}\": needs a MeshRenderer on its object", object().Path());
}

void WaterSurface::Update() {
    // Nothing to see on the null device (headless runs): the swells would only cost time.
    RenderDevice* device = CurrentRenderDevice();
    if (!device || std::string_view(device->name()) == "null") return;
    Shape(Time::time());
}

void WaterSurface::Shape(float t) {
    float step = 1.0f / float(side_ - 1);
    for (int j = 0; j < side_; ++j)
        for (int i = 0; i < side_; ++i) {
            float x = (float(i) * step - 0.5f) * size.x, z = (float(j) * step - 0.5f) * size.y;
            Vertex& v = mesh_->vertices[size_t(j) * size_t(side_) + size_t(i)];
            v.position = {x, Surface(x, z, t, v.normal), z};
            v.uv = {float(i) * step, float(j) * step};
        }
    mesh_->Changed();
}

void WaterSurface::Register(TypeBuilder<WaterSurface>& t) {
    t.field("size", &WaterSurface::size)
        .field("cells", &WaterSurface::cells)
        .field("waveHeight", &WaterSurface::waveHeight)
        .field("waveLength", &WaterSurface::waveLength)
        .field("waveSpeed", &WaterSurface::waveSpeed);
}

} // namespace engine
