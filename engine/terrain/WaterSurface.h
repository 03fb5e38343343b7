#pragma once
// A sea or lake: a flat grid of `size` metres across (centred on its object, in the object's x-z
// plane) whose vertices rise and fall in a few slow swells, so the shore line laps up and down the
// beach and the sun's glints move. It gives the MeshRenderer on its object the grid as its mesh;
// the look (a blue tint, high smoothness for the sun's sparkle) is that renderer's material.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class WaterSurface : public Component {
public:
    WaterSurface() = default;
    WaterSurface(const WaterSurface& o);

    Vec2 size{1000, 1000};
    int cells = 64;          // grid cells along each side (2 to 256)
    float waveHeight = 0.2f; // metres from trough to crest of the swells together
    float waveLength = 60;   // metres between crests of the longest swell
    float waveSpeed = 2.5f;  // metres a second the crests travel

    void Awake() override;
    void Update() override;

    // Height of the surface over its object's origin at local (x, z) and time t (seconds).
    float HeightAt(float x, float z, float t) const;
    const Mesh& mesh() const { return *mesh_; }
    static void Register(TypeBuilder<WaterSurface>& t);

private:
    void Shape(float t);
    float Surface(float x, float z, float t, Vec3& normal) const;

    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
    int side_ = 0;
};

} // namespace engine
