/*
 * Turns one shared height grid into a collider, drawn chunks and a ground look. Rebuild() takes
 * the heights from the heightmap and SetHeights() from the caller; both replace the grid, then
 * refresh look, chunks and shape in that order. While enabled, a terrain is in the list that
 * Under() searches and is a draw source that picks a level of detail for each visible chunk.
 * Queries by world x and z pass through ToLocal() and read the same grid or its splat.
 */
#include "engine/terrain/Terrain.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Surface.h"
#include "engine/render/EnabledList.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
EnabledList<Terrain>& Enabled() {
    static EnabledList<Terrain> list;
    return list;
}

// A height field that keeps the heights it reads alive (Bullet only points at them).
class OwnedHeightfieldShape : public btHeightfieldTerrainShape {
public:
    // The base is built before the member, so it reads the grid before the pointer is moved away.
    OwnedHeightfieldShape(std::shared_ptr<const HeightGrid> grid, float reach)
        : btHeightfieldTerrainShape(grid->columns, grid->rows, grid->heights.data(), -reach, reach, 1, false),
          grid_(std::move(grid)) {}

private:
    std::shared_ptr<const HeightGrid> grid_;
};

// Chunks of this many cells a side (fewer at the far edges): few draws, and a level of detail each.
constexpr int kChunkCells = 64;
} // namespace

namespace {
// A device that draws nothing (a headless run): the looks are made when something asks for them.
bool DrawsNothing() {
    // Without a renderer this is false, and the looks are built at once.
    RenderSystem* renderer = RenderSystem::Current();
    return renderer && !renderer->device().drawsPixels();
}
} // namespace

// The copy shares the grid, which is replaced and not edited once it is in use. Splat, look and
// chunks are not copied; Awake() builds them for the copy.
Terrain::Terrain(const Terrain& o)
    : Collider(o), heightmap(o.heightmap), size(o.size), heightRange(o.heightRange), layers(o.layers),
      splatMap(o.splatMap), noise(o.noise), noiseScale(o.noiseScale), color(o.color),
      smoothness(o.smoothness), castShadows(o.castShadows), receiveShadows(o.receiveShadows), grid_(o.grid_),
      ownHeights_(o.ownHeights_) {}

Terrain::~Terrain() {
    // Repeated from OnDisable() because the list and the draw source both hold this object's
    // address, which must not outlive it.
    Enabled().Remove(this);
    RenderSystem::RemoveDrawSource(this);
}

void Terrain::Awake() {
    // Heights given through SetHeights() are kept, also in a copy; Rebuild() would replace them
    // with the heightmap's.
    if (ownHeights_) {
        BuildLook();
        ChunksChanged();
    } else {
        Rebuild();
    }
}

void Terrain::OnEnable() {
    Collider::OnEnable();
    Enabled().Add(this);
    RenderSystem::AddDrawSource(this, [this](const RenderSystem::SourceView& v,
                                             std::vector<DrawItem>& items) { AddVisibleChunks(v, items); });
}

void Terrain::OnDisable() {
    Collider::OnDisable();
    Enabled().Remove(this);
    RenderSystem::RemoveDrawSource(this);
}

void Terrain::Rebuild() {
    // From here on the heightmap decides the heights again. Without one the grid is empty but
    // never null, so the other methods use it without a null check.
    ownHeights_ = false;
    if (heightmap)
        grid_ = std::make_shared<HeightGrid>(
            HeightGrid::FromMap(*heightmap.asset, size, heightRange.x, heightRange.y));
    else
        grid_ = std::make_shared<HeightGrid>();
    BuildLook();
    ChunksChanged();
    ShapeChanged();
}

void Terrain::SetHeights(HeightGrid grid) {
    // Negative counts are taken as zero. A grid of 3 x 2 needs exactly 6 heights; on a mismatch an
    // empty grid takes its place.
    if (grid.heights.size() != size_t(std::max(grid.columns, 0)) * size_t(std::max(grid.rows, 0))) {
        Log::Errorf("Terrain on \"{}\": {} heights for a grid of {} x {}", object().Path(),
                    grid.heights.size(), grid.columns, grid.rows);
        grid = {};
    }
    grid_ = std::make_shared<HeightGrid>(std::move(grid));
    // The range is measured here whatever the caller filled in, since the collider and the bounds
    // depend on it. With no heights both iterators are the end and must not be read.
    auto [lo, hi] = std::minmax_element(grid_->heights.begin(), grid_->heights.end());
    if (lo != grid_->heights.end()) {
        grid_->lowest = *lo;
        grid_->highest = *hi;
    }
    ownHeights_ = true;
    BuildLook();
    ChunksChanged();
    ShapeChanged();
}

void Terrain::BuildLook() {
    if (layers.size() > size_t(kMaxTerrainLayers))
        Log::Errorf("Terrain on \"{}\": {} ground layers, only the first {} are used", object().Path(),
                    layers.size(), kMaxTerrainLayers);
    // The look holds plain pointers to textures owned by the layers and by splat_, so it is filled
    // anew whenever those change.
    look_ = {};
    painted_.reset();
    look_.layerCount = std::min(int(layers.size()), kMaxTerrainLayers);
    for (int k = 0; k < look_.layerCount; ++k) {
        look_.layers[k] = layers[size_t(k)].texture.get();
        look_.tints[k] = layers[size_t(k)].tint;
        // A zero or negative tile size becomes 0.01.
        look_.tileSizes[k] = std::max(layers[size_t(k)].tileSize, 0.01f);
        look_.sideProjected[k] = layers[size_t(k)].minSlope > 0;
    }
    // A given splat map wins over the layers' rules. Otherwise the splat is painted now, or only
    // on demand when nothing is drawn; an empty grid has none.
    if (splatMap) {
        splat_ = splatMap.asset;
    } else if (!grid_->empty() && DrawsNothing()) {
        auto painted = std::make_shared<PaintedSplat>(grid_, layers, noise, noiseScale);
        // The function shares ownership of the painter, so the texture can still be painted after
        // this terrain has dropped it.
        splat_ = Texture2D::Later(grid_->columns, grid_->rows, [painted] { return painted->Paint(); });
        splat_->name = "terrain splat";
        painted_ = std::move(painted);
    } else if (!grid_->empty()) {
        splat_ = std::make_shared<Texture2D>(grid_->columns, grid_->rows,
                                             PaintSplat(*grid_, layers, noise, noiseScale));
        splat_->name = "terrain splat";
    } else {
        splat_.reset();
    }
    look_.splat = splat_.get();
}

void Terrain::ChunksChanged() {
    chunksStale_ = true;
    // When nothing is drawn the chunks stay stale until chunks() or lodChunks() asks for them.
    if (!DrawsNothing()) BuildChunks();
}

const std::vector<std::shared_ptr<Mesh>>& Terrain::chunks() const {
    if (chunksStale_) BuildChunks();
    return chunks_;
}

const std::vector<TerrainChunk>& Terrain::lodChunks() const {
    if (chunksStale_) BuildChunks();
    return lod_;
}

void Terrain::BuildChunks() const {
    chunksStale_ = false;
    chunks_.clear();
    lod_.clear();
    const HeightGrid& g = *grid_;
    if (g.empty()) return;
    const int lastI = g.columns - 1, lastJ = g.rows - 1;
    TerrainLodOptions o;
    // Deep enough to hide the widest crack: the coarsest levels' errors, and a little more.
    float deepest = 0;
    // The coarsest level steps over 1 << (levels - 1) cells: with 4 levels, 8. One depth serves
    // the whole terrain, so every chunk is measured before the first is built.
    for (int j = 0; j < lastJ; j += kChunkCells)
        for (int i = 0; i < lastI; i += kChunkCells)
            deepest = std::max(deepest, LevelError(g, i, j, std::min(i + kChunkCells, lastI),
                                                   std::min(j + kChunkCells, lastJ), 1 << (o.levels - 1)));
    o.skirtDepth = deepest + 0.5f;
    for (int j = 0; j < lastJ; j += kChunkCells)
        for (int i = 0; i < lastI; i += kChunkCells) {
            // Neighbours share their border samples: 100 cells along x make chunks 0 to 64 and 64
            // to 100.
            int i1 = std::min(i + kChunkCells, lastI), j1 = std::min(j + kChunkCells, lastJ);
            // Only a side that meets another chunk can show a crack, so the terrain's outer edges
            // get no skirt.
            o.skirtWest = i > 0;
            o.skirtEast = i1 < lastI;
            o.skirtSouth = j > 0;
            o.skirtNorth = j1 < lastJ;
            lod_.push_back(BuildTerrainChunk(g, i, j, i1, j1, o));
            // Shares the finest level's mesh with lod_ and does not copy it.
            chunks_.push_back(lod_.back().levels[0]);
        }
}

void Terrain::AddVisibleChunks(const RenderSystem::SourceView& view, std::vector<DrawItem>& items) const {
    // Calling lodChunks() builds stale chunks, so the loop below can read lod_ directly.
    if (lodChunks().empty() || !look_.splat) return;
    Transform& t = transform();
    // The centre offset is applied before scale and rotation, just as ToLocal() takes it off last.
    Mat4 world = Mat4::TRS(t.position(), t.rotation(), t.lossyScale()) * Mat4::Translation(center());
    for (const TerrainChunk& chunk : lod_) {
        Vec3 wc, we;
        WorldBounds(*chunk.levels[0], world, wc, we);
        if (!view.frustum.Intersects(wc, we)) continue;
        // The distance from the eye to the nearest point of the box.
        Vec3 gap;
        // An eye 100 from the centre of a box of half-width 30 is 70 away on that axis; within the
        // box's span the gap is 0.
        for (int r = 0; r < 3; ++r)
            gap[r] = std::max(std::fabs(view.eye[r] - wc[r]) - we[r], 0.0f);
        float scale =
            std::max({std::fabs(world.at(1, 1)), std::fabs(world.at(0, 0)), std::fabs(world.at(2, 2))});
        // The coarsest level whose error covers at most the view's pixels (more at Low).
        int level = PickTerrainLevel(chunk, gap.Magnitude() / std::max(scale, 1e-6f), view.pixelsPerMetre,
                                     view.detailErrorPixels);
        DrawItem item;
        // The item borrows the mesh and the look, so neither may be rebuilt before the items have
        // been drawn.
        item.mesh = chunk.levels[size_t(level)].get();
        item.model = world;
        item.color = color;
        item.smoothness = smoothness;
        item.castShadows = castShadows;
        item.receiveShadows = receiveShadows;
        item.terrain = &look_;
        items.push_back(item);
    }
}

bool Terrain::ToLocal(float x, float z, Vec2& local) const {
    Transform& t = transform();
    // Undoes position, rotation, scale and centre in that order. Using the terrain's own y leaves
    // no vertical offset for the rotation to turn. Unrotated at x = 10 with scale 2 and centre 0,
    // world x = 16 gives 3. The second component of the result is z.
    Vec3 p = t.rotation().Inverse() * (Vec3{x, t.position().y, z} - t.position());
    Vec3 s = t.lossyScale();
    local = {p.x / (s.x != 0 ? s.x : 1) - center().x, p.z / (s.z != 0 ? s.z : 1) - center().z};
    return grid_->Contains(local.x, local.y);
}

bool Terrain::HeightAt(float x, float z, float& height) const {
    Vec2 local;
    if (!ToLocal(x, z, local)) return false;
    // The way back from the grid to the world: height 3, centre 1, scale 2 and position 5 give 5 +
    // (3 + 1) * 2 = 13. Outside the grid the caller's variable is left as it was.
    height = transform().position().y +
             (grid_->HeightAt(local.x, local.y) + center().y) * transform().lossyScale().y;
    return true;
}

int Terrain::LayerAt(float x, float z) const {
    Vec2 local;
    // -1 stands for no layer: off the grid, without a splat or without layers.
    if (!ToLocal(x, z, local) || !splat_ || layers.empty()) return -1;
    const HeightGrid& g = *grid_;
    // The mesh's UVs: sample centres at (i + 0.5) / columns.
    float u = ((local.x + g.sizeX() * 0.5f) / g.cellX + 0.5f) / float(g.columns);
    // With 5 rows of cell size 2, the near edge at -4 gives 0.5 / 5 = 0.1 and the middle gives 2.5
    // / 5 = 0.5.
    float v = ((local.y + g.sizeZ() * 0.5f) / g.cellZ + 0.5f) / float(g.rows);
    // The painter, when there is one, works out just the texels this lookup needs, not the whole
    // texture.
    const Color weights =
        painted_ ? SplatWeights(
                       g.columns, g.rows, [this](int i, int j) { return painted_->Texel(i, j); }, u, v)
                 : SplatWeights(*splat_, u, v);
    return StrongestLayer(weights, std::min(int(layers.size()), kMaxTerrainLayers));
}

std::string Terrain::SurfaceAt(float x, float z) const {
    int k = LayerAt(x, z);
    return k < 0 ? std::string() : layers[size_t(k)].name;
}

Surface Terrain::SurfaceAt(const Vec3& point) const {
    return SurfaceNamed(SurfaceAt(point.x, point.z), surface);
}

// Where terrains overlap, the first in the enabled list wins; height plays no part.
const Terrain* Terrain::Under(float x, float z) {
    for (const Terrain* t : Enabled().items()) {
        Vec2 local;
        if (t->ToLocal(x, z, local)) return t;
    }
    return nullptr;
}

std::unique_ptr<btCollisionShape> Terrain::CreateShape(const Vec3& scale, bool onBody) const {
    if (grid_->empty()) return std::make_unique<btEmptyShape>();
    if (onBody)
        Log::Errorf("Terrain on \"{}\": a terrain does not move; its Rigidbody is ignored", object().Path());
    // Bullet centres a height field on the middle of its height range, so the range is made
    // symmetric to keep height 0 at the shape's origin. Heights from -3 to 10 give a reach of 11.
    float reach = std::max(std::fabs(grid_->lowest), std::fabs(grid_->highest)) + 1;
    auto shape = std::make_unique<OwnedHeightfieldShape>(grid_, reach);
    // Bullet sets the samples one unit apart, so the cell size goes into the scale: cells of 2 at
    // scale 3 are 6 wide. Heights are already in metres and take the scale alone.
    shape->setLocalScaling(btVector3(grid_->cellX * scale.x, scale.y, grid_->cellZ * scale.z));
    return shape;
}

Bounds Terrain::ShapeBounds(const Vec3& position, const Quat& rotation, const Vec3& scale) const {
    const HeightGrid& g = *grid_;
    if (g.empty()) return {position, {}};
    Vec3 lo{-g.sizeX() * 0.5f, g.lowest, -g.sizeZ() * 0.5f},
        hi{g.sizeX() * 0.5f, g.highest, g.sizeZ() * 0.5f};
    // Starts at a real corner, so the box does not take in a point off the terrain.
    Bounds b{position + rotation * Scale(lo, scale), {}};
    // Once rotated, any corner can be the outermost, so all eight count. The bits of k choose the
    // sides: 5 is high x, low y, high z.
    for (int k = 0; k < 8; ++k) {
        Vec3 corner{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
        b.Encapsulate(position + rotation * Scale(corner, scale));
    }
    return b;
}

// Colour, smoothness and the shadow flags are read at each draw; a new heightmap, size or height
// range needs Rebuild() to show.
void Terrain::Register(TypeBuilder<Terrain>& t) {
    RegisterBase(t);
    t.field("heightmap", &Terrain::heightmap)
        .field("size", &Terrain::size)
        .field("heightRange", &Terrain::heightRange)
        .field("layers", &Terrain::layers)
        .field("splatMap", &Terrain::splatMap)
        .field("noise", &Terrain::noise)
        .field("noiseScale", &Terrain::noiseScale)
        .field("color", &Terrain::color)
        .field("smoothness", &Terrain::smoothness)
        .field("castShadows", &Terrain::castShadows)
        .field("receiveShadows", &Terrain::receiveShadows)
        .op("Rebuild", &Terrain::Rebuild);
}

} // namespace engine
