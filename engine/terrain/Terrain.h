#pragma once
// Ground with hills: a height field from a heightmap file, drawn as a mesh in square chunks (each
// culled against the view on its own, distant ones drawn coarser: see TerrainLod.h) with up to four
// blended ground layers and the scene's fog, and collided with as a Bullet height field of exactly
// the triangles of the full-detail chunks (those drawn near the eye). Static: an object
// with a Terrain stays where it is. The object's position is the centre of the terrain at height 0.
//
//   {"type": "Terrain", "fields": {
//       "heightmap": {"resource": "free-ride"},        // assets/terrain/free-ride.height.png
//       "size": [640, 640], "heightRange": [-4, 36],  // metres: x and z, lowest and highest height
//       "layers": [{"name": "grass", "texture": {"resource": "grass"}, "tileSize": 7},
//                  {"name": "rock", "texture": {"resource": "rock"}, "minSlope": 28}],
//       "splatMap": {"resource": "..."},               // optional painted weights (RGBA PNG)
//       "noise": 1.5, "noiseScale": 9, "castShadows": false}}
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/terrain/HeightGrid.h"
#include "engine/terrain/HeightMap.h"
#include "engine/terrain/PaintedSplat.h"
#include "engine/terrain/TerrainLayers.h"
#include "engine/terrain/TerrainLod.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Terrain : public Collider {
public:
    Terrain() = default;
    Terrain(const Terrain& o);
    ~Terrain() override;

    ResourceRef<HeightMap> heightmap;
    Vec2 size{256, 256};
    Vec2 heightRange{0, 20}; // heights of sample values 0 and 65535
    std::vector<TerrainLayer> layers;
    ResourceRef<Texture2D> splatMap;
    float noise = 1.5f;   // metres (and 3 x degrees) the layer borders wobble
    float noiseScale = 9; // metres across one wobble
    Color color = Color::White();
    float smoothness = 0.08f;
    bool castShadows = false;
    bool receiveShadows = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Builds the surface again from the fields (after changing them from code).
    void Rebuild();
    // Uses these heights instead of the heightmap's (tests, tools).
    void SetHeights(HeightGrid grid);
    const HeightGrid& grid() const { return *grid_; }

    // World height of the surface at world (x, z); false outside the terrain.
    bool HeightAt(float x, float z, float& height) const;
    // The layer that covers most of the ground at world (x, z), as its index and its name ("grass",
    // "sand"...); -1 and "" outside the terrain.
    int LayerAt(float x, float z) const;
    std::string SurfaceAt(float x, float z) const;
    // What a wheel touching the ground at a world point rolls on: the surface named by the layer
    // there (grass, sand, snow...), or the collider's own surface where no layer's name is one.
    Surface SurfaceAt(const Vec3& point) const override;
    // The terrain under world (x, z) among the enabled ones, or null.
    static const Terrain* Under(float x, float z);

    // The chunks at full detail (with their skirts), and every level of each. With a device that
    // draws nothing they are built when first asked for (a frame that counts its draws, a tool).
    const std::vector<std::shared_ptr<Mesh>>& chunks() const;
    const std::vector<TerrainChunk>& lodChunks() const;

    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool onBody) const override;
    Bounds ShapeBounds(const Vec3& position, const Quat& rotation, const Vec3& scale) const override;
    static void Register(TypeBuilder<Terrain>& t);

private:
    void BuildLook();
    void BuildChunks() const;
    // Builds the chunks now when the device draws pixels, else marks them to build when needed.
    void ChunksChanged();
    void AddVisibleChunks(const RenderSystem::SourceView& view, std::vector<DrawItem>& items) const;
    bool ToLocal(float x, float z, Vec2& local) const;

    std::shared_ptr<HeightGrid> grid_ = std::make_shared<HeightGrid>();
    bool ownHeights_ = false;
    mutable std::vector<std::shared_ptr<Mesh>> chunks_;
    mutable std::vector<TerrainChunk> lod_;
    mutable bool chunksStale_ = false;
    std::shared_ptr<Texture2D> splat_;
    std::shared_ptr<PaintedSplat> painted_; // the splat's texels, with a device that draws nothing
    TerrainLook look_;
};

} // namespace engine
