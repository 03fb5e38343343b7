// Terrain: heightmap files, the collider against the drawn triangles, bodies resting on it, and
// which ground layer lies where.
#include "engine/terrain/Terrain.h"
#include "PhysicsFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/terrain/HeightMap.h"
#include "engine/terrain/PaintedSplat.h"
#include "engine/terrain/TerrainPlacement.h"
#include "engine/terrain/TerrainTypes.h"
#include "engine/terrain/WaterSurface.h"

#include <cmath>

using namespace engine;
using physics_test::PhysicsTest;

namespace {

const std::string kFixtures = STUNT_TEST_FIXTURES "/terrain/";

// 41 x 41 samples 2 m apart: flat at 0 for z < 0, then a 14° climb with ripples across it, so that
// no cell of the climb is a plane and the split of each cell matters.
HeightGrid Hillside() {
    HeightGrid g;
    g.columns = g.rows = 41;
    g.cellX = g.cellZ = 2;
    g.heights.resize(41 * 41);
    for (int j = 0; j < 41; ++j)
        for (int i = 0; i < 41; ++i) {
            float x = float(i) * 2 - 40, z = float(j) * 2 - 40;
            g.heights[size_t(j * 41 + i)] =
                z <= 0 ? 0 : z * 0.25f + 0.4f * std::sin(x * 0.7f) * std::sin(z * 0.9f);
        }
    return g;
}

// The height of the drawn mesh at local (x, z): the triangle of the chunks that holds the point.
bool MeshHeight(const Terrain& t, float x, float z, float& y) {
    for (const auto& chunk : t.chunks()) {
        const auto& v = chunk->vertices;
        for (size_t k = 0; k + 2 < chunk->indices.size(); k += 3) {
            Vec3 a = v[chunk->indices[k]].position, b = v[chunk->indices[k + 1]].position,
                 c = v[chunk->indices[k + 2]].position;
            float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
            float wa = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
            float wb = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
            float wc = 1 - wa - wb;
            if (wa >= -1e-5f && wb >= -1e-5f && wc >= -1e-5f) {
                y = wa * a.y + wb * b.y + wc * c.y;
                return true;
            }
        }
    }
    return false;
}

class TerrainTest : public PhysicsTest {
protected:
    TerrainTest() { RegisterTerrainTypes(); }
    Terrain* MakeTerrain(const Vec3& at, HeightGrid grid) {
        Object* o = CreateObject("Terrain");
        o->transform().SetPosition(at);
        auto* t = o->AddComponent<Terrain>();
        t->SetHeights(std::move(grid));
        return t;
    }
};

} // namespace

TEST(HeightMapFile, SamplesRunAlongXThenZFromTheBottomRowOfThePicture) {
    std::string error;
    auto map = HeightMap::LoadFile(kFixtures + "ramp.height.png", &error);
    ASSERT_TRUE(map) << error;
    ASSERT_EQ(map->width, 5);
    ASSERT_EQ(map->depth, 4);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(map->At(i, j), float(1000 * (i + 10 * j)) / 65535.0f) << i << "," << j;
    HeightGrid g = HeightGrid::FromMap(*map, {40, 30}, -2, 63.535f);
    EXPECT_FLOAT_EQ(g.cellX, 10);
    EXPECT_FLOAT_EQ(g.cellZ, 10);
    EXPECT_NEAR(g.Height(4, 3), -2 + 34000 * 0.001f, 1e-4f);
    EXPECT_NEAR(g.Point(0, 0).x, -20, 1e-5f);
    EXPECT_NEAR(g.Point(4, 3).z, 15, 1e-5f);
}

TEST(HeightMapFile, ADamagedOrWrongFileIsAnErrorThatNamesIt) {
    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {"eight-bit.height.png", "16-bit greyscale"},
        {"colour.height.png", "16-bit greyscale"},
        {"one-sample.height.png", "2 to 4097 samples"},
        {"huge.height.png", "2 to 4097 samples"},
        {"truncated.height.png", "damaged"},
        {"not-a-picture.height.png", "not a PNG"},
        {"missing.height.png", "cannot be read"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(HeightMap::LoadFile(kFixtures + c.file, &error)) << c.file;
        EXPECT_NE(error.find(kFixtures + c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(TerrainTest, RaysHitTheDrawnTrianglesEverywhere) {
    const Vec3 at{10, 2, -5};
    Terrain* t = MakeTerrain(at, Hillside());
    ASSERT_FALSE(t->chunks().empty());
    // Points inside cells on both sides of their diagonals, on the flat, the climb and at its foot.
    const Vec2 points[] = {{0.3f, -20.7f}, {-13.1f, 0.4f},  {5.5f, 3.5f},    {5.9f, 3.1f},  {-7.7f, 12.2f},
                           {21.3f, 25.9f}, {-30.6f, 37.1f}, {0.01f, 30.99f}, {33.3f, 8.8f}, {-1.0f, 17.0f}};
    for (Vec2 p : points) {
        float drawn = 0;
        ASSERT_TRUE(MeshHeight(*t, p.x, p.y, drawn)) << p.x << "," << p.y;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({at.x + p.x, 50, at.z + p.y}, {0, -1, 0}, &hit, 100))
            << p.x << "," << p.y;
        EXPECT_NEAR(hit.point.y, at.y + drawn, 2e-3f) << p.x << "," << p.y;
        EXPECT_EQ(hit.collider, t);
        float h = 0;
        ASSERT_TRUE(t->HeightAt(at.x + p.x, at.z + p.y, h));
        EXPECT_NEAR(h, at.y + drawn, 1e-4f) << p.x << "," << p.y;
    }
    float h = 0;
    EXPECT_FALSE(t->HeightAt(at.x + 41, at.z, h));
}

TEST_F(TerrainTest, DroppedBoxesComeToRestOnTheSurfaceOnTheFlatAndOnTheClimb) {
    Terrain* t = MakeTerrain({0, 0, 0}, Hillside());
    const Vec2 drops[] = {{-10, -20}, {12, -5}, {-15, 10}, {6, 22}};
    std::vector<Object*> boxes;
    for (Vec2 d : drops) {
        float h = 0;
        ASSERT_TRUE(t->HeightAt(d.x, d.y, h));
        boxes.push_back(Box("Crate", {d.x, h + 2, d.y}, {1, 1, 1}, physics_test::Kind::Dynamic));
    }
    Steps(200);
    for (Object* b : boxes) {
        Vec3 p = b->transform().position();
        float h = 0;
        ASSERT_TRUE(t->HeightAt(p.x, p.z, h));
        // Flat on the ground: the centre half a metre up along the box's own up, which leans with the slope.
        Vec3 up = b->transform().up();
        EXPECT_GT(up.y, 0.9f);
        EXPECT_NEAR(p.y, h + 0.5f / up.y, 0.08f) << p.x << "," << p.z;
        EXPECT_LT(Body(b).velocity().Magnitude(), 0.05f);
    }
}

TEST_F(TerrainTest, PlacedPropsStandOnTheLowestGroundOfTheirFootprintAndTheirCollidersFollow) {
    Terrain* t = MakeTerrain({0, 0, 0}, Hillside());
    Object* props = CreateObject("Props");
    auto* placement = props->AddComponent<TerrainPlacement>();
    placement->footprint = 2;
    Object* flat = Box("Rock", {-10, 0.5f, -20}, {1, 1, 1}, physics_test::Kind::Static);
    Object* slope = Box("House", {0, 0.5f, 22}, {1, 1, 1}, physics_test::Kind::Static);
    Object* away = Box("Tower", {80, 0.5f, 0}, {1, 1, 1}, physics_test::Kind::Static);
    for (Object* o : {flat, slope, away})
        o->SetParent(props);
    Steps(2);
    float centre = 0, low = 0;
    ASSERT_TRUE(t->HeightAt(0, 22, centre));
    ASSERT_TRUE(placement->GroundUnder(0, 22, low));
    EXPECT_LT(low, centre - 0.3f); // the climb rises along z: the downhill side is lower
    EXPECT_NEAR(slope->transform().position().y, 0.5f + low, 1e-4f);
    EXPECT_NEAR(flat->transform().position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(away->transform().position().y, 0.5f, 1e-4f); // over no terrain
    // The moved house's collider moved with it: a ray from above stops on its top.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 50, 22}, {0, -1, 0}, &hit, 100));
    EXPECT_EQ(&hit.collider->object(), slope);
    EXPECT_NEAR(hit.point.y, 1 + low, 0.02f);
}

// Painted texel by texel as they are asked for (in any order, some twice), the splat holds the same
// bytes as painted whole, with and without the wobble of its borders; texels off the picture are its
// edge's.
TEST(PaintedSplat, TexelsAskedForOneByOneAreThoseOfTheWholePicture) {
    auto grid = std::make_shared<const HeightGrid>(Hillside());
    std::vector<TerrainLayer> layers(3);
    layers[1].minSlope = 10;
    layers[2].minHeight = 6;
    layers[2].maxSlope = 25;
    for (float noise : {0.0f, 1.5f}) {
        SCOPED_TRACE(noise);
        const std::vector<uint8_t> whole = PaintSplat(*grid, layers, noise, 9);
        PaintedSplat painted(grid, layers, noise, 9);
        EXPECT_EQ(painted.Paint(), whole);
        auto expected = [&](int i, int j) {
            const uint8_t* p = &whole[(size_t(j) * 41 + size_t(i)) * 4];
            return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
        };
        for (int pass = 0; pass < 2; ++pass)
            for (int j = 40; j >= 0; j -= 3)
                for (int i = 0; i < 41; i += 2)
                    ASSERT_EQ(painted.Texel(i, j), expected(i, j)) << i << ", " << j;
        EXPECT_EQ(painted.Texel(-5, 50), expected(0, 40));
        EXPECT_NE(expected(20, 2), expected(20, 38)) << "the fixture paints more than one layer";
    }
}

TEST_F(TerrainTest, SurfaceAtNamesTheLayerThatCoversMostOfTheGround) {
    // Low flat ground, a steep face, and a high flat top.
    HeightGrid g;
    g.columns = 61;
    g.rows = 11;
    g.cellX = g.cellZ = 2;
    for (int j = 0; j < 11; ++j)
        for (int i = 0; i < 61; ++i) {
            float x = float(i) * 2 - 60;
            g.heights.push_back(std::clamp((x + 10) * 1.2f, 0.0f, 24.0f));
        }
    Object* o = CreateObject("Terrain");
    auto* t = o->AddComponent<Terrain>();
    t->noise = 0;
    t->layers.resize(3);
    t->layers[0].name = "grass";
    t->layers[1].name = "rock";
    t->layers[1].minSlope = 30;
    t->layers[2].name = "snow";
    t->layers[2].minHeight = 18;
    t->layers[2].maxSlope = 20;
    t->SetHeights(g);
    EXPECT_EQ(t->SurfaceAt(-40, 0), "grass");
    EXPECT_EQ(t->SurfaceAt(0, 3), "rock");
    EXPECT_EQ(t->SurfaceAt(40, -4), "snow");
    EXPECT_EQ(t->SurfaceAt(70, 0), "");
    EXPECT_EQ(Terrain::Under(-40, 0), t);
    EXPECT_EQ(Terrain::Under(0, 30), nullptr);
    // What a wheel's ray finds rolls on the layer's surface; a name that is no surface keeps the
    // collider's own.
    t->surface = Surface::Concrete;
    t->layers[1].name = "scree";
    struct Case {
        float x, z;
        Surface expected;
    };
    for (Case c :
         {Case{-40, 0, Surface::Grass}, Case{0, 3, Surface::Concrete}, Case{40, -4, Surface::Snow}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({c.x, 50, c.z}, {0, -1, 0}, &hit, 100)) << c.x;
        ASSERT_EQ(hit.collider, t);
        EXPECT_EQ(hit.collider->SurfaceAt(hit.point), c.expected) << c.x;
    }
}

TEST_F(TerrainTest, TheSeaSwellsWithinItsWaveHeightAndGivesItsRendererTheGrid) {
    Object* o = CreateObject("Sea");
    auto* r = o->AddComponent<MeshRenderer>();
    auto* sea = o->AddComponent<WaterSurface>();
    ASSERT_EQ(r->resolvedMesh(), &sea->mesh());
    EXPECT_EQ(sea->mesh().vertices.size(), size_t(65 * 65));
    float lowest = 1, highest = -1;
    for (float t : {0.0f, 1.3f, 7.9f})
        for (float x = -200; x <= 200; x += 7.3f) {
            float h = sea->HeightAt(x, x * 0.4f, t);
            lowest = std::min(lowest, h);
            highest = std::max(highest, h);
        }
    EXPECT_LE(highest, sea->waveHeight / 2 + 1e-4f);
    EXPECT_GE(lowest, -sea->waveHeight / 2 - 1e-4f);
    EXPECT_GT(highest - lowest, sea->waveHeight / 2); // it does swell
    EXPECT_NE(sea->HeightAt(10, 10, 0), sea->HeightAt(10, 10, 1));
}
