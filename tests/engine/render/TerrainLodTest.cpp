#include "engine/terrain/TerrainLod.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/GlShaders.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiBatchCull.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <tuple>

using namespace engine;

namespace {

// `n` x `n` samples 2 m apart with heights from `height(i, j)`.
template <class F> HeightGrid Grid(int n, F height) {
    HeightGrid g;
    g.columns = g.rows = n;
    g.cellX = g.cellZ = 2;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            g.heights.push_back(height(i, j));
    return g;
}

HeightGrid Hills(int n) {
    return Grid(n, [](int i, int j) { return 6 * std::sin(float(i) * 0.21f) * std::cos(float(j) * 0.17f); });
}

int Triangles(const std::vector<DrawItem>& items) {
    int n = 0;
    for (const DrawItem& item : items)
        n += int(item.mesh->indices.size() / 3);
    return n;
}

} // namespace

TEST(TerrainLodTest, LevelErrorIsTheMostACoarseLevelMissesAndNothingOnAPlane) {
    // A tilted plane is drawn exactly at every level; a single raised sample is missed by every
    // level that skips it, by its whole height, and kept by those that sample it.
    HeightGrid plane = Grid(33, [](int i, int j) { return 0.3f * float(i) - 0.2f * float(j); });
    HeightGrid bump = Grid(33, [](int i, int j) { return i == 5 && j == 7 ? 2.5f : 0.0f; });
    struct Case {
        const HeightGrid* grid;
        int step;
        float error;
    } cases[] = {{&plane, 1, 0},   {&plane, 4, 0},   {&plane, 16, 0},  {&bump, 1, 0},
                 {&bump, 2, 2.5f}, {&bump, 8, 2.5f}, {&bump, 32, 2.5f}};
    for (const Case& c : cases)
        EXPECT_NEAR(LevelError(*c.grid, 0, 0, 32, 32, c.step), c.error, 1e-4f) << "step " << c.step;
    // A raised sample every level keeps (the chunk's corner) still counts: the coarse triangle
    // ramps up to it over 16 cells where the grid rises in one, missing its neighbour by 15/16.
    HeightGrid corner = Grid(33, [](int i, int j) { return i == 32 && j == 32 ? 3.2f : 0.0f; });
    EXPECT_NEAR(LevelError(corner, 0, 0, 32, 32, 16), 3.0f, 1e-4f);
}

TEST(TerrainLodTest, LevelsKeepTheChunkEdgesAndSkirtsOnlyWhereANeighbourIs) {
    HeightGrid g = Hills(41);
    TerrainLodOptions o;
    o.skirtDepth = 3;
    o.skirtEast = true;
    // 37 cells a side: the last step of each coarse level is shorter, the edge row still kept.
    TerrainChunk chunk = BuildTerrainChunk(g, 0, 0, 37, 37, o);
    ASSERT_EQ(chunk.levels.size(), 5u);
    const int sides[] = {38, 20, 11, 6, 4}; // samples a side at steps 1, 2, 4, 8, 16
    for (size_t k = 0; k < chunk.levels.size(); ++k) {
        const Mesh& m = *chunk.levels[k];
        int n = sides[k];
        // The surface, then one skirt of n samples along the east edge, two triangles a step.
        EXPECT_EQ(m.vertices.size(), size_t(n * n + n)) << "level " << k;
        EXPECT_EQ(m.indices.size(), size_t(6 * (n - 1) * (n - 1) + 6 * (n - 1))) << "level " << k;
        EXPECT_NEAR(m.boundsMax().x, g.Point(37, 0).x, 1e-4f);
        for (size_t v = size_t(n * n); v < m.vertices.size(); ++v) {
            EXPECT_NEAR(m.vertices[v].position.x, g.Point(37, 0).x, 1e-4f);
            float z = m.vertices[v].position.z;
            int j = int(std::lround((z + g.sizeZ() * 0.5f) / g.cellZ));
            EXPECT_NEAR(m.vertices[v].position.y, g.Height(37, j) - 3, 1e-4f);
        }
        if (k > 0) {
            EXPECT_GE(chunk.errors[k], chunk.errors[k - 1] - 1e-4f);
        }
    }
    EXPECT_EQ(chunk.errors[0], 0);
}

TEST(TerrainLodTest, TheLevelDrawnIsTheCoarsestWhoseErrorStaysUnderThePixels) {
    TerrainChunk chunk;
    chunk.levels.resize(4);
    chunk.errors = {0, 0.1f, 0.4f, 2.0f};
    struct Case {
        float distance, pixelsPerMetre, maxPixels;
        int level;
    } cases[] = {
        {1, 600, 1.5f, 0},     // at the eye: every error shows
        {40, 600, 1.5f, 1},    // 0.1 m covers 1.5 px at 40 m
        {160, 600, 1.5f, 2},   // 0.4 m covers 1.5 px at 160 m
        {10000, 600, 1.5f, 3}, // far away: the coarsest
        {160, 1200, 1.5f, 1},  // twice the pixels: finer
        {0, 600, 1.5f, 0},     // no distance at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickTerrainLevel(chunk, c.distance, c.pixelsPerMetre, c.maxPixels), c.level)
            << c.distance << " m, " << c.pixelsPerMetre << " px";
    // An error that does not grow does not let a coarser level in after a finer one failed.
    chunk.errors = {0, 1.0f, 0.01f, 0.01f};
    EXPECT_EQ(PickTerrainLevel(chunk, 100, 600, 1.5f), 0);
}

class TerrainDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        RegisterTerrainTypes();
        renderer = static_cast<RenderSystem*>(
            &engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderDevice>())));
        Object* cam = CreateObject("Main Camera");
        camera = cam->AddComponent<Camera>();
        camera->farClipPlane = 2000;
        terrain = CreateObject("Terrain")->AddComponent<Terrain>();
        terrain->SetHeights(Hills(257)); // 512 m a side, 16 chunks
    }
    void TearDown() override {
        QualitySettings::SetQualityLevel(0);
        Log::SetConsole(true);
    }
    std::vector<DrawItem> Look(Vec3 from, Vec3 at) {
        camera->transform().SetPosition(from);
        camera->transform().LookAt(at);
        ViewInfo view;
        std::vector<DrawItem> items;
        renderer->Collect(*camera, view, items);
        return items;
    }
    Engine engine;
    RenderSystem* renderer = nullptr;
    Camera* camera = nullptr;
    Terrain* terrain = nullptr;
};

TEST_F(TerrainDrawTest, TheChunkUnderTheEyeIsWholeAndTheFarOnesCoarser) {
    ASSERT_EQ(terrain->lodChunks().size(), 16u);
    int full = 0;
    for (const auto& chunk : terrain->chunks())
        full += int(chunk->indices.size() / 3);
    // Standing on the ground at one corner, looking across it all.
    auto items = Look({-250, 8, -250}, {250, 0, 250});
    ASSERT_GE(items.size(), 4u);
    const TerrainChunk& near = terrain->lodChunks().front();
    EXPECT_EQ(items.front().mesh, near.levels[0].get()) << "the chunk the eye stands on";
    const TerrainChunk& far = terrain->lodChunks().back();
    bool farSeen = false;
    for (const DrawItem& item : items)
        if (item.mesh != far.levels[0].get())
            for (const auto& level : far.levels)
                farSeen |= item.mesh == level.get();
    EXPECT_TRUE(farSeen) << "the far corner is drawn at a coarser level";
    EXPECT_LT(Triangles(items), full / 3);
}

// Low lets a coarser level stray further on screen: fewer triangles for the same view, while the
// chunk under the eye stays whole.
TEST_F(TerrainDrawTest, LowDrawsTheFarGroundCoarserThanHigh) {
    QualitySettings::SetQualityLevel(2);
    auto high = Look({-250, 8, -250}, {250, 0, 250});
    QualitySettings::SetQualityLevel(0);
    auto low = Look({-250, 8, -250}, {250, 0, 250});
    ASSERT_FALSE(low.empty());
    EXPECT_LT(Triangles(low), Triangles(high) * 3 / 4);
    EXPECT_EQ(low.front().mesh, terrain->lodChunks().front().levels[0].get());
}

TEST_F(TerrainDrawTest, AMetreFromTheGroundEveryChunkInViewIsWhole) {
    // Looking straight down from close by: the chunks seen are all near enough to need every sample.
    auto items = Look({1, 3, 1}, {1, 0, 1.01f});
    ASSERT_FALSE(items.empty());
    for (const DrawItem& item : items) {
        bool whole = false;
        for (const auto& chunk : terrain->chunks())
            whole |= item.mesh == chunk.get();
        EXPECT_TRUE(whole);
    }
}

TEST(UiBatchCullTest, DropsOnlyTrianglesWithEveryCornerClear) {
    UiBatch b;
    auto quad = [&](float alphaA, float alphaB) {
        auto first = uint32_t(b.vertices.size());
        for (float a : {alphaA, alphaB, alphaB, alphaA})
            b.vertices.push_back({{0, 0}, {0, 0}, {1, 1, 1, a}});
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            b.indices.push_back(first + k);
    };
    quad(0, 0);    // hidden: both triangles go
    quad(1, 1);    // shown
    quad(0, 0.2f); // fading in: both triangles have a corner that shows
    quad(0, 0);    // hidden, in the second command
    b.commands.push_back({nullptr, 0, 18});
    b.commands.push_back({nullptr, 18, 6, true, 1, 2, 3, 4});
    std::vector<uint32_t> indices;
    std::vector<UiCommand> commands;
    CullInvisibleUi(b, indices, commands);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].first, 0u);
    EXPECT_EQ(commands[0].count, 12u);
    EXPECT_EQ(commands[1].first, 12u);
    EXPECT_EQ(commands[1].count, 0u);
    EXPECT_TRUE(commands[1].clip);
    EXPECT_EQ(commands[1].clipW, 3);
    ASSERT_EQ(indices.size(), 12u);
    EXPECT_EQ(indices[0], 4u); // the shown quad's first corner
    EXPECT_EQ(indices[6], 8u);
    // A command reaching past the indices, or pointing at missing vertices, loses nothing it has.
    b.commands = {{nullptr, 12, 40}};
    b.indices.push_back(999);
    b.indices.push_back(1000);
    b.indices.push_back(1001);
    CullInvisibleUi(b, indices, commands);
    EXPECT_EQ(commands[0].count, 9u); // the fading quad and the three unknown corners
}

TEST(UiBatchCullTest, NeighbouringCommandsOfOnePictureAndClipDrawAsOne) {
    Texture2D picture(4, 4), other(4, 4);
    const Texture2D* a = &picture;
    const Texture2D* b = &other;
    struct Case {
        const char* what;
        bool plainJoinsAny;
        std::vector<UiCommand> commands;
        std::vector<std::tuple<const Texture2D*, uint32_t, uint32_t>> drawn; // picture, first, count
    };
    Case cases[] = {
        {"same picture in a row", false, {{a, 0, 6}, {a, 6, 12}, {a, 18, 6}}, {{a, 0, 24}}},
        {"plain colour in a row", false, {{nullptr, 0, 6}, {nullptr, 6, 6}}, {{nullptr, 0, 12}}},
        {"pictures alternate", true, {{a, 0, 6}, {b, 6, 6}, {a, 12, 6}}, {{a, 0, 6}, {b, 6, 6}, {a, 12, 6}}},
        {"an empty one between", false, {{a, 0, 6}, {b, 6, 0}, {a, 6, 6}}, {{a, 0, 12}}},
        {"clipped apart",
         false,
         {{a, 0, 6}, {a, 6, 6, true, 0, 0, 5, 5}, {a, 12, 6, true, 0, 0, 5, 5}},
         {{a, 0, 6}, {a, 6, 12}}},
        {"other clips",
         false,
         {{a, 0, 6, true, 0, 0, 5, 5}, {a, 6, 6, true, 1, 0, 5, 5}},
         {{a, 0, 6}, {a, 6, 6}}},
        {"ranges apart", false, {{a, 0, 6}, {a, 12, 6}}, {{a, 0, 6}, {a, 12, 6}}},
        {"plain kept apart",
         false,
         {{nullptr, 0, 6}, {a, 6, 6}, {nullptr, 12, 6}},
         {{nullptr, 0, 6}, {a, 6, 6}, {nullptr, 12, 6}}},
        {"plain joins pictures",
         true,
         {{nullptr, 0, 6}, {a, 6, 6}, {nullptr, 12, 6}, {b, 18, 6}},
         {{a, 0, 18}, {b, 18, 6}}},
        {"plain joins plain first", true, {{nullptr, 0, 6}, {nullptr, 6, 6}, {b, 12, 6}}, {{b, 0, 18}}},
    };
    for (Case& c : cases) {
        JoinUiRuns(c.commands, c.plainJoinsAny);
        std::vector<std::tuple<const Texture2D*, uint32_t, uint32_t>> drawn;
        for (const UiCommand& cmd : c.commands)
            drawn.emplace_back(cmd.texture, cmd.first, cmd.count);
        EXPECT_EQ(drawn, c.drawn) << c.what;
    }
}

TEST(UiBatchCullTest, PlainColourIsMarkedOnlyWhereNoPictureSharesTheVertex) {
    Texture2D picture(4, 4);
    std::vector<UiVertex> vertices(8, UiVertex{{0, 0}, {0.5f, 0.5f}, {1, 1, 1, 1}});
    std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    std::vector<UiCommand> commands = {{nullptr, 0, 6}, {&picture, 6, 6}};
    ASSERT_TRUE(MarkPlainVertices(indices, commands, vertices));
    EXPECT_EQ(vertices[0].uv, Vec2(kPlainUv, kPlainUv));
    EXPECT_EQ(vertices[3].uv, Vec2(kPlainUv, kPlainUv));
    EXPECT_EQ(vertices[4].uv, Vec2(0.5f, 0.5f));
    // The picture's quad reuses a plain corner: nothing is marked.
    std::vector<UiVertex> shared(8, UiVertex{{0, 0}, {0.5f, 0.5f}, {1, 1, 1, 1}});
    indices[6] = 0;
    EXPECT_FALSE(MarkPlainVertices(indices, commands, shared));
    for (const UiVertex& v : shared)
        EXPECT_EQ(v.uv, Vec2(0.5f, 0.5f));
}

// The ground and the meshes must darken alike under the same shadow: both programs read the map
// through one function, and nothing else in them reads it.
TEST(ShadowShaderTest, EveryLitProgramReadsTheShadowMapThroughTheOneFunction) {
    auto function = [](std::string_view source) {
        auto start = source.find("float ShadowFactor(");
        if (start == std::string_view::npos) return std::string_view();
        return source.substr(start, source.find("\n}\n", start) - start);
    };
    auto count = [](std::string_view text, std::string_view what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    std::string_view mesh = gl::shaders::kMeshFragment, terrain = gl::shaders::kTerrainFragment;
    ASSERT_FALSE(function(mesh).empty());
    EXPECT_EQ(function(mesh), function(terrain));
    for (std::string_view source : {mesh, terrain}) {
        EXPECT_EQ(count(source, "texture(uShadowMap"), count(function(source), "texture(uShadowMap"));
        EXPECT_EQ(count(source, "float ShadowFactor("), 1);
    }
}
