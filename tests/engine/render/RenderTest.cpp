/*
 * Builds small scenes on a device that draws nothing, runs frames and checks the draw items and
 * counters the renderer leaves behind. The fixture supplies the engine, the render system and a
 * tagged camera, and the particle fixture adds emitters and a budget to it. Counters and items
 * describe the latest frame, so a frame has to run between a change and the check on it. Meshes,
 * material files and pictures are tested mostly without a scene, through real files in a temporary
 * folder. Several tests change static state, such as the resource root or the active render
 * target, and have to put it back for the tests that follow.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleBudget.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SceneTheme.h"
#include "engine/render/Texture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        RegisterRenderTypes();
        // The engine owns the system; renderer is only a borrowed pointer to it. The cast holds
        // because the system passed in is a RenderSystem.
        renderer = static_cast<RenderSystem*>(
            &engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderDevice>())));
        Object* cam = CreateObject("Main Camera");
        // Camera::main finds the camera by this tag. It is left at the origin looking along +z, so
        // the tests place what should be seen at a positive z.
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
    }
    void TearDown() override { Log::SetConsole(true); }
    // No mesh is set here. The counts below rely on such a renderer drawing a box of 12 triangles.
    MeshRenderer* Box(const std::string& name, Vec3 at) {
        Object* o = CreateObject(name);
        o->transform().SetPosition(at);
        return o->AddComponent<MeshRenderer>();
    }
    Engine engine;
    RenderSystem* renderer = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RenderTest, TintingOneObjectCopiesItsMaterialOnly) {
    auto shared = std::make_shared<Material>();
    shared->color = Color::White();
    MeshRenderer* a = Box("a", {0, 0, 5});
    MeshRenderer* b = Box("b", {1, 0, 5});
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // material() gives the renderer a copy of its own to change, while sharedMaterial() only
    // reads. That is why b is checked through sharedMaterial(): asking it for material() would end
    // the sharing under test.
    a->material().color = Color::Red();
    EXPECT_TRUE(a->hasOwnMaterial());
    EXPECT_FALSE(b->hasOwnMaterial());
    EXPECT_EQ(b->sharedMaterial().color, Color::White());
    EXPECT_EQ(shared->color, Color::White());
    engine.Frame(1.0 / 60);
    ASSERT_EQ(renderer->lastItems().size(), 2u);
    EXPECT_EQ(renderer->lastItems()[0].color, Color::Red());
    EXPECT_EQ(renderer->lastItems()[1].color, Color::White());
}

TEST_F(RenderTest, ACopiedObjectSharesTheMaterialUntilTinted) {
    MeshRenderer* a = Box("a", {0, 0, 5});
    a->material().color = Color::Green();
    Object* copy = Instantiate(a->object());
    auto* c = copy->GetComponent<MeshRenderer>();
    // Green was set on a's own material, so this shows that the copy took over that material and
    // not the default one. Tinting the copy must then leave a green.
    EXPECT_EQ(c->sharedMaterial().color, Color::Green());
    c->material().color = Color::Red();
    EXPECT_EQ(a->sharedMaterial().color, Color::Green());
}

TEST_F(RenderTest, OnlyWhatTheCameraSeesIsDrawn) {
    // One box is visible and each of the others is left out for a different reason: behind the
    // camera, outside its sides, object inactive, component disabled.
    Box("ahead", {0, 0, 10});
    Box("behind", {0, 0, -10});
    Box("far right", {100, 0, 10});
    Box("hidden", {0, 0, 12})->object().SetActive(false);
    Box("off", {0, 1, 10})->SetEnabled(false);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(renderer->lastItems().size(), 1u);
    EXPECT_EQ(renderer->device().stats.views, 1);
}

TEST_F(RenderTest, MainCameraIsTheTaggedOne) {
    Object* other = CreateObject("Minimap");
    // The greater depth must not make this camera the main one. Once the tagged camera is inactive
    // there is no main camera at all, rather than a fallback to this one.
    other->AddComponent<Camera>()->depth = 5;
    EXPECT_EQ(Camera::main(), camera);
    camera->object().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, CameraMapsWorldPointsToTheScreen) {
    // A point straight ahead lands in the middle of the picture, 640 x 360 being half of 1280 x
    // 720. The z that comes back is the distance from the camera, 10 here.
    Vec3 p = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(p.x, 640, 0.01f);
    EXPECT_NEAR(p.y, 360, 0.01f);
    EXPECT_NEAR(p.z, 10, 0.001f);
    Ray r = camera->ScreenPointToRay({640, 360});
    EXPECT_NEAR(r.direction.z, 1, 1e-4f);
}

TEST_F(RenderTest, RenderTargetReadsBackWhatTheCameraCleared) {
    camera->clearFlags = ClearMode::SolidColor;
    camera->backgroundColor = {1, 0, 0, 1};
    camera->targetTexture = std::make_shared<RenderTexture>(8, 4);
    // Draws this camera at once, without an engine frame.
    camera->Render();
    // ReadPixels copies from the active target, so it has to be set first. A width of 9 is refused
    // because the target and the picture are only 8 wide.
    RenderTexture::SetActive(camera->targetTexture.get());
    Texture2D picture(8, 4);
    EXPECT_TRUE(picture.ReadPixels(0, 0, 8, 4, 0, 0));
    EXPECT_FALSE(picture.ReadPixels(0, 0, 9, 4, 0, 0));
    // The active target is a plain pointer, while the camera holds the texture. Left set, it would
    // point at freed memory once the texture is gone.
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(picture.GetPixel(3, 2), Color::Red());
}

TEST_F(RenderTest, UncountedFramesHandOverTheViewsOnly) {
    Box("ahead", {0, 0, 10});
    camera->clearFlags = ClearMode::SolidColor;
    camera->backgroundColor = Color::Green();
    camera->targetTexture = std::make_shared<RenderTexture>(4, 4);
    // With counting off the device still gets the view, so the target is cleared to green, but no
    // draw items are gathered for the box ahead.
    renderer->countDraws = false;
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(renderer->lastItems().empty());
    EXPECT_EQ(renderer->device().stats.views, 1);
    EXPECT_EQ(renderer->device().stats.drawCalls, 0);
    RenderTexture::SetActive(camera->targetTexture.get());
    Texture2D picture(4, 4);
    EXPECT_TRUE(picture.ReadPixels(0, 0, 4, 4, 0, 0));
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(picture.GetPixel(1, 1), Color::Green());
    renderer->countDraws = true;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(renderer->lastItems().size(), 1u);
    EXPECT_EQ(renderer->device().stats.drawCalls, 1);
}

TEST_F(RenderTest, QualityLevelsDifferAndAreClamped) {
    QualitySettings::SetQualityLevel(0);
    FrameSettings low = QualitySettings::Current();
    QualitySettings::SetQualityLevel(2);
    FrameSettings high = QualitySettings::Current();
    EXPECT_GT(high.shadowMapSize, low.shadowMapSize);
    EXPECT_GT(high.msaaSamples, low.msaaSamples);
    EXPECT_TRUE(high.reflections);
    EXPECT_FALSE(low.reflections);
    // Levels run from 0 to 2, so 7 ends up as 2. The level is static and goes back to 0 afterwards
    // for the other tests.
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::SetQualityLevel(0);
}

TEST(PngTest, EncodedPicturesDecodeToTheSamePixels) {
    Texture2D t(3, 2);
    t.SetPixel(0, 0, {1, 0, 0, 1});
    // The alpha of 0.5 is rounded to a byte when it is stored. The comparison below is between
    // stored bytes, so that rounding does not matter.
    t.SetPixel(2, 1, {0, 0, 1, 0.5f});
    auto png = t.EncodeToPNG();
    // A PNG starts with a signature of eight bytes whose second to fourth are the letters PNG.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    auto back = DecodeImage(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgba, t.pixels());
    std::string error;
    EXPECT_FALSE(DecodeImage({1, 2, 3}, &error));
    EXPECT_FALSE(error.empty());
}

TEST(MeshTest, EveryPrimitiveHasTrianglesAndBounds) {
    for (auto& name : Mesh::PrimitiveNames()) {
        SCOPED_TRACE(name);
        auto m = Mesh::Primitive(name);
        ASSERT_TRUE(m);
        // Three indices make a triangle, and each has to point at an existing vertex. The bounds
        // must have some width too, or they were never worked out.
        EXPECT_EQ(m->indices.size() % 3, 0u);
        EXPECT_GT(m->indices.size(), 0u);
        for (auto i : m->indices)
            ASSERT_LT(i, m->vertices.size());
        EXPECT_LT(m->boundsMin().x, m->boundsMax().x);
    }
    // Both names give the very same mesh, as it is the pointers that are compared. An unknown name
    // gives null.
    EXPECT_EQ(Mesh::Primitive("Cube"), Mesh::Primitive("box"));
    EXPECT_FALSE(Mesh::Primitive("teapot"));
}

TEST_F(RenderTest, TheFrameCountsInstancedDrawsPassesAndEachPictureOnce) {
    // Four materials hold this picture, but its memory is counted once: 2731 pixels over all its
    // levels, at 4 bytes each, is 10924 bytes.
    auto picture = std::make_shared<Texture2D>(64, 32);
    // Three boxes of different colours with the same picture: one instanced draw.
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        MeshRenderer* r = Box("textured", {x, 0, 5});
        r->material().texture = picture;
        r->material().tiling = {4, 2};
        r->material().color = {x, 0.5f, 0.5f, 1};
    }
    Box("tiled otherwise", {0, 1, 5})->material().texture = picture; // its own draw
    for (float x : {-1.0f, 1.0f})
        Box("see-through", {x, 2, 5})->material().color = {1, 1, 1, 0.5f}; // never merged
    engine.Frame(1.0 / 60);
    const DeviceStats& s = renderer->device().stats;
    // One draw for the three textured boxes, one for the box with other tiling and one for each of
    // the two see-through boxes. Instancing saves draws, not triangles: all six boxes count with
    // 12 each.
    EXPECT_EQ(s.drawCalls, 4);
    EXPECT_EQ(s.triangles, 6 * 12);
    EXPECT_EQ(s.fullscreenPasses, 2); // the sky and the copy to the screen
    // 64 x 32 and its mip levels down to 1 x 1.
    EXPECT_EQ(s.textureBytes, (64 * 32 + 32 * 16 + 16 * 8 + 8 * 4 + 4 * 2 + 2 * 1 + 1 * 1) * 4);
    // A picture of one pixel has no smaller level, so it is a single pixel of 4 bytes.
    EXPECT_EQ(MipmappedBytes(1, 1), 4);
    EXPECT_EQ(renderer->lastItems()[0].tiling, Vec2(4, 2));
    // A solid colour needs no sky pass, which leaves only the copy to the screen.
    camera->clearFlags = ClearMode::SolidColor;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(renderer->device().stats.fullscreenPasses, 1);
    EXPECT_EQ(renderer->device().stats.textureBytes, s.textureBytes); // still held
}

TEST_F(RenderTest, StillPropsOfOneMaterialMergeAndAMovedOrHiddenOneLeavesItsBatch) {
    // Twelve different shapes with one material, standing still: once the renderer has watched them
    // over two frames, one merged draw (instancing alone would take one draw per shape).
    auto shared = std::make_shared<Material>();
    std::vector<MeshRenderer*> props;
    int triangles = 0;
    for (int i = 0; i < 12; ++i) {
        auto mesh = std::make_shared<Mesh>();
        // The widths run from 0.2 to 0.75, so no two props have the same shape and instancing
        // can't join them.
        meshgen::Box(*mesh, {0.2f + 0.05f * float(i), 0.5f, 0.5f});
        mesh->Changed();
        MeshRenderer* r = Box("prop", {0.5f + 0.5f * float(i), 0, 20});
        r->SetMesh(mesh);
        r->SetSharedMaterial(shared);
        props.push_back(r);
        triangles += int(mesh->indices.size() / 3);
    }
    // A reference, so it shows the counters of whichever frame ran last.
    const DeviceStats& s = renderer->device().stats;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(s.drawCalls, 12);
    for (int f = 0; f < 2; ++f)
        engine.Frame(1.0 / 60);
    EXPECT_EQ(s.drawCalls, 1);
    EXPECT_EQ(s.triangles, triangles);
    // All the props are boxes with the same number of triangles, so one prop is a twelfth of the
    // total.
    int eachProp = triangles / 12;

    // Moved behind the camera: never drawn at its old place, in the batch or anywhere.
    props[3]->transform().SetPosition({0, 0, -50});
    // Checked after each frame, because a batch still holding the prop at its old place would
    // bring the full count back, if only for one frame.
    for (int f = 0; f < 4; ++f) {
        engine.Frame(1.0 / 60);
        EXPECT_EQ(s.triangles, triangles - eachProp) << "frame " << f;
    }
    EXPECT_EQ(s.drawCalls, 1); // the other eleven merged again
    props[3]->transform().SetPosition({3, 0, 20});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(s.triangles, triangles);
    EXPECT_EQ(s.drawCalls, 2); // a moving prop draws on its own

    // Two moved in one frame: both leave at once, so the rest merge again after a single rebuild.
    props[5]->transform().SetPosition({100, 0, 20}); // out of view, on the same square of ground
    props[9]->transform().SetPosition({100, 0, 20});
    // The two that moved are out of view and add no draws. Prop 3, back in view since the last
    // step, is still drawn apart from the batch.
    for (int f = 0; f < 3; ++f)
        engine.Frame(1.0 / 60);
    EXPECT_EQ(renderer->staticBatches().batchCount(), 1u);
    EXPECT_EQ(s.drawCalls, 2); // the ten still ones merged, the moving one drawn on its own
    // Taken before the two come back into view. If the count is unchanged afterwards, their return
    // did not cause the batch to be built again.
    int builds = renderer->staticBatches().builds();
    props[5]->transform().SetPosition({4, 0, 20});
    props[9]->transform().SetPosition({4.5f, 0, 20});
    for (int f = 0; f < 3; ++f)
        engine.Frame(1.0 / 60);
    EXPECT_EQ(renderer->staticBatches().builds(), builds); // neither was merged back while it stood
    EXPECT_EQ(s.drawCalls, 4); // the ten merged; the three that moved, each on its own
    EXPECT_EQ(s.triangles, triangles);

    // Hidden: gone from the picture at once and for good.
    props[7]->object().SetActive(false);
    // Prop 7 was part of the batch, so its triangles have to be missing from the first frame on
    // and must not return when the batch is rebuilt.
    for (int f = 0; f < 4; ++f) {
        engine.Frame(1.0 / 60);
        EXPECT_EQ(s.triangles, triangles - eachProp) << "frame " << f;
    }
    // Restyled: drawn in its new colour, not the batch's.
    props[0]->material().color = Color::Red();
    engine.Frame(1.0 / 60);
    // One red item shows that the prop is drawn in its new colour. The unchanged triangle count
    // below shows that the batch no longer draws it as well.
    auto red = std::count_if(renderer->lastItems().begin(), renderer->lastItems().end(),
                             [](const DrawItem& i) { return i.color == Color::Red(); });
    EXPECT_EQ(red, 1);
    EXPECT_EQ(s.triangles, triangles - eachProp);
}

TEST(MaterialTest, FieldsAreReadAndMistakesNameTheFile) {
    Log::SetConsole(false);
    RegisterRenderTypes();
    LogCapture log;
    TempFolder dir;
    // Each call overwrites the same file. The stream is a temporary that closes at the end of its
    // statement, so the text is complete on disk before the path is returned.
    auto write = [&](const std::string& text) {
        std::string path = (dir / "Ground.mat").string();
        std::ofstream(path) << text;
        return path;
    };
    // An emission of three numbers gets an alpha of 1. A detail tiling without a detail texture is
    // accepted.
    auto m = Material::LoadFile(write(R"({"color": [0.5, 1, 1], "tiling": [20, 40], "detailTiling": [3, 3],
                                          "emission": [1, 0.8, 0], "smoothness": 0.1})"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->tiling, Vec2(20, 40));
    EXPECT_EQ(m->detailTiling, Vec2(3, 3));
    EXPECT_EQ(m->emission, Color(1, 0.8f, 0, 1));
    EXPECT_FALSE(m->detailTexture);
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"tiling": [2]})", "field tiling: expected [u, v]"},
        {R"({"detailTiling": "often"})", "field detailTiling: expected [u, v]"},
        {R"({"emission": 1})", "field emission: expected [r, g, b]"},
        {R"({"normalMap": 3})", "field normalMap: expected a picture name"},
        {R"({"detailTexture": "no such picture"})",
         "field detailTexture: picture \"no such picture\" not found"},
    };
    for (const auto& c : cases) {
        // Cleared so that a message left from the case before can't pass for this one.
        log.Clear();
        std::string path = write(c.text);
        // One bad field refuses the whole material, and the logged line has the file's full path
        // in front of the field's message.
        EXPECT_FALSE(Material::LoadFile(path)) << c.text;
        EXPECT_TRUE(log.Contains(path + ": " + c.message)) << c.text;
    }
    Log::SetConsole(true);
}

// Damaged and hostile picture files: each gives an error that names the file, none crashes.
TEST(PngTest, DamagedPictureFilesAreRefusedByName) {
    Texture2D t(4, 4);
    t.Fill({0.2f, 0.6f, 0.3f, 1});
    std::vector<uint8_t> good = t.EncodeToPNG();
    auto truncated = std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2));
    auto badData = good;
    // The signature takes 8 bytes, the header chunk 25 and the next chunk's length and type 8, so
    // its data starts at 41. The last 12 bytes are the end chunk. The chunks keep their layout and
    // only what they carry is damaged.
    for (size_t i = 41; i < badData.size() - 12; ++i)
        badData[i] ^= 0x5a; // the compressed pixels
    // A valid header that claims 100,000 x 100,000 pixels.
    auto huge = good;
    // 0x000186a0 is 100,000, highest byte first as PNG stores numbers. The width is at byte 16,
    // after the signature and the chunk's length and type, and the height at byte 20.
    const uint8_t side[4] = {0x00, 0x01, 0x86, 0xa0};
    std::copy(side, side + 4, huge.begin() + 16);
    std::copy(side, side + 4, huge.begin() + 20);
    auto zeroSize = good;
    std::fill(zeroSize.begin() + 16, zeroSize.begin() + 24, 0);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"empty", {}},
                 {"text", {'h', 'e', 'l', 'l', 'o'}},
                 {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
                 {"truncated", truncated},
                 {"scrambled pixels", badData},
                 {"huge", huge},
                 {"zero size", zeroSize}};
    TempFolder dir;
    for (const auto& c : cases) {
        std::string path = (dir / (std::string(c.name) + ".png")).string();
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        std::string error;
        EXPECT_FALSE(LoadImageFile(path, &error)) << c.name;
        // rfind from position 0 can only match at the start, so the message has to begin with the
        // path.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(LoadImageFile((dir / "missing.png").string(), &error));
    EXPECT_NE(error.find("missing.png: cannot open the file"), std::string::npos);
}

TEST_F(RenderTest, ASceneThemeSetsTheSkyLightsTheSunDressesTheGroundAndLeavesWithTheScene) {
    RenderSettings::Reset();
    Object* sunObject = CreateObject("Directional light");
    Light* sun = sunObject->AddComponent<Light>();
    MeshRenderer* ground = Box("Ground", {0, -0.5f, 0});
    // Ground size divided by tile size gives the tiling checked below: 540 / 9 = 60 and 270 / 9 =
    // 30.
    ground->transform().SetLocalScale({540, 1, 270});
    auto sand = std::make_shared<Texture2D>(8, 8);
    Object* themeObject = CreateObject("Theme");
    auto* theme = themeObject->AddComponent<SceneTheme>();
    theme->fogStart = 90;
    theme->fogEnd = 600;
    theme->cloudCover = 1.5f;
    theme->sunIntensity = 1.3f;
    theme->sunAngles = {30, 0, 0};
    theme->ground = "Ground";
    // The texture is handed over directly, so no picture file is needed.
    theme->groundTexture.asset = sand;
    theme->groundTileSize = 9;
    // Called by hand so that the results can be checked before a frame runs. The fields are filled
    // in first because these two calls read them.
    theme->Awake();
    theme->Start();
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogStartDistance, 90);
    EXPECT_EQ(RenderSettings::cloudCover, 1.0f); // clamped
    EXPECT_FLOAT_EQ(sun->intensity, 1.3f);
    EXPECT_NEAR(sun->transform().forward().y, -0.5f, 1e-4f); // 30 degrees down
    EXPECT_EQ(ground->sharedMaterial().texture, sand);
    EXPECT_EQ(ground->sharedMaterial().tiling, Vec2(60, 30));
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(renderer->lastItems().size() >= 1);
    // The settings are static, so the theme has to put the defaults back itself or its sky would
    // stay on in the next scene.
    theme->OnDestroy();
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::cloudCover, FrameSettings{}.cloudCover);
    // A ground that is not there is named.
    LogCapture log;
    theme->ground = "Nowhere";
    theme->Start();
    EXPECT_TRUE(log.Contains("SceneTheme on \"Theme\": no renderer on the ground \"Nowhere\""));
}

TEST_F(RenderTest, AGlowingRendererShinesInTheColourItIsGiven) {
    MeshRenderer* ring = Box("ring", {0, 0, 5});
    ring->material().glow = 0.5f;
    // Set after the glow on purpose: the emission follows the colour in use when the frame is
    // drawn. Here it is 0.5 x (1, 0.8, 0) = (0.5, 0.4, 0).
    ring->material().color = {1, 0.8f, 0, 1}; // the game recolours the next ring
    engine.Frame(1.0 / 60);
    ASSERT_EQ(renderer->lastItems().size(), 1u);
    EXPECT_EQ(renderer->lastItems()[0].emission, Color(0.5f, 0.4f, 0, 1));
}

// ---- Particles ----

class ParticleTest : public RenderTest {
protected:
    // The budget is static and would carry over into other tests. The base version still has to
    // run, as it turns the console log back on.
    void TearDown() override {
        ParticleSystem::SetBudget(ParticleSystem::kDefaultBudget);
        RenderTest::TearDown();
    }
    // The seed is set before Awake so that it is in place when the emitter starts up. Steady
    // emission is then switched off, so particles come only from a test's own calls to Emit.
    ParticleEmitter* Emitter(const std::string& name, Vec3 at, int seed = 1) {
        Object* o = CreateObject(name);
        o->transform().SetPosition(at);
        auto* e = o->AddComponent<ParticleEmitter>();
        e->seed = seed;
        e->Awake();
        e->emitting = false;
        return e;
    }
};

TEST_F(ParticleTest, TheSceneBudgetDropsTheOldestOfTheLowestPriorityFirst) {
    ParticleSystem::SetBudget(10);
    ParticleEmitter* smoke = Emitter("smoke", {0, 0, 5});
    ParticleEmitter* sparks = Emitter("sparks", {0, 0, 6});
    // A lifetime of 10 s keeps age from removing any particle, so each loss below is the budget's
    // doing.
    smoke->lifetimeMin = smoke->lifetimeMax = 10;
    sparks->lifetimeMin = sparks->lifetimeMax = 10;
    sparks->priority = 1;
    smoke->Emit(6);
    smoke->Simulate(1); // the first six are a second old
    smoke->Emit(4);
    EXPECT_EQ(ParticleSystem::LiveCount(), 10);
    // Ten are alive and three more are wanted, so three of the six old ones make room. Smoke keeps
    // 3 old and 4 new, seven in all.
    sparks->Emit(3); // over budget: three of the old smoke go
    EXPECT_EQ(ParticleSystem::LiveCount(), 10);
    EXPECT_EQ(sparks->liveCount(), 3);
    ASSERT_EQ(smoke->liveCount(), 7);
    int old = 0;
    for (const Particle& p : smoke->particles())
        old += p.age > 0.5f ? 1 : 0;
    EXPECT_EQ(old, 3);
    // Smoke never pushes out sparks: once only sparks are left, smoke is not emitted.
    smoke->Emit(20);
    EXPECT_EQ(sparks->liveCount(), 3);
    EXPECT_EQ(ParticleSystem::LiveCount(), 10);
    // A budget of 0 allows no particles, even when nothing else is alive.
    ParticleSystem::SetBudget(0);
    smoke->Clear();
    smoke->Emit(1);
    EXPECT_EQ(smoke->liveCount(), 0);
}

TEST_F(ParticleTest, TheBudgetComesFromTheSceneAndGoesBackWithIt) {
    Object* settings = CreateObject("Particle Budget");
    auto* budget = settings->AddComponent<ParticleBudget>();
    budget->maxParticles = 50;
    budget->Awake();
    EXPECT_EQ(ParticleSystem::budget(), 50);
    ParticleEmitter* e = Emitter("e", {0, 0, 5});
    // 1000 a second over 30 frames of 1/60 s would be 500 particles. None dies within 5 s, so only
    // the budget holds the number at 50.
    e->rate = 1000;
    e->emitting = true;
    e->lifetimeMin = e->lifetimeMax = 5;
    for (int i = 0; i < 30; ++i)
        engine.Frame(1.0 / 60);
    EXPECT_EQ(ParticleSystem::LiveCount(), 50);
    // The renderer's counters show what is alive: one instanced draw of two triangles each.
    EXPECT_EQ(renderer->device().stats.particles, 50);
    EXPECT_EQ(renderer->device().stats.triangles, 100);
    // The component has to give the default budget back when it goes, since the value is static
    // and outlives the scene.
    Destroy(settings);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ParticleSystem::budget(), ParticleSystem::kDefaultBudget);
}

TEST_F(ParticleTest, TheSameSeedAndFramesGiveTheSameParticles) {
    // Builds a new emitter, steps it 40 frames and returns where its particles ended up. Simulate
    // is called directly, so the time steps are the same in each run.
    auto run = [&](int seed) {
        ParticleEmitter* e = Emitter("e" + std::to_string(seed), {0, 0, 5}, seed);
        e->emitting = true;
        e->rate = 40;
        e->spread = 45;
        e->radius = 0.3f;
        e->gravity = {0, -9.81f, 0};
        std::vector<Vec3> out;
        for (int i = 0; i < 40; ++i) {
            e->transform().SetPosition({float(i) * 0.1f, 0, 5}); // moving: the trail is spread out
            e->Simulate(1.0f / 60);
        }
        for (const Particle& p : e->particles())
            out.push_back(p.position);
        e->object().SetActive(false);
        return out;
    };
    auto a = run(3), b = run(3), c = run(4);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // 40 x 40 / 60 is 26.67, and only whole particles are emitted. Dropping the fraction at each
    // frame would give none, as one frame is worth only 0.67 of a particle.
    EXPECT_EQ(a.size(), 26u); // 40 frames x 40/s / 60, the fraction carried over
}

TEST_F(ParticleTest, ParticlesLiveInTheWorldAndChangeOverTheirLife) {
    ParticleEmitter* e = Emitter("e", {0, 0, 5});
    // Equal minimum and maximum, no spread and no random size take chance out, so the values below
    // can be worked out by hand.
    e->speedMin = e->speedMax = 2;
    e->spread = 0;
    e->gravity = {0, -10, 0};
    e->lifetimeMin = e->lifetimeMax = 1;
    e->sizeStart = 1;
    e->sizeEnd = 3;
    e->sizeRandom = 0;
    e->fadeIn = 0;
    e->colorStart = {1, 0, 0, 1};
    e->colorEnd = {0, 0, 1, 0};
    e->Emit(1);
    e->transform().SetPosition({50, 0, 5}); // the particle stays behind
    // Half a second at speed 2 along z moves the particle by 1, and gravity of -10 gives it a
    // downward speed of 5. It stays at x = 0 although its emitter is now at 50.
    e->Simulate(0.5f);
    ASSERT_EQ(e->liveCount(), 1);
    const Particle& p = e->particles()[0];
    EXPECT_NEAR(p.position.z, 5 + 2 * 0.5f, 1e-4f);
    EXPECT_NEAR(p.position.x, 0, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -5, 1e-4f);
    // At half its life the look is halfway between start and end: size 2 between 1 and 3, red and
    // alpha 0.5 between 1 and 0.
    ParticleInstance look = e->Look(p);
    EXPECT_NEAR(look.size, 2, 1e-4f);
    EXPECT_NEAR(look.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(look.color.a, 0.5f, 1e-4f);
    // The age is now 1.1 s, past the lifetime of 1 s. The reference p must not be used after this
    // call, which removes the particle.
    e->Simulate(0.6f);
    EXPECT_EQ(e->liveCount(), 0);
}

TEST_F(ParticleTest, EmittersOfOneLookShareOneDrawAndSeeThroughOnesAreSortedFarToNear) {
    ParticleEmitter* near = Emitter("near", {0, 0, 3});
    ParticleEmitter* far = Emitter("far", {0, 0, 30});
    ParticleEmitter* glow = Emitter("glow", {0, 0, 10});
    // Another blend and shape put this emitter in a batch of its own, while near and far share
    // one.
    glow->blend = ParticleBlend::Additive;
    glow->shape = ParticleShape::Glow;
    for (auto* e : {near, far, glow}) {
        e->speedMin = e->speedMax = 0;
        e->Emit(2);
    }
    std::vector<ParticleBatch> batches;
    ParticleSystem::Collect({0, 0, 0}, batches);
    ASSERT_EQ(batches.size(), 2u);
    // Either batch may come first, so the see-through one is picked by its blend. It holds two
    // particles from each of two emitters, and the farthest must come first so that nearer ones
    // blend over it.
    const ParticleBatch& puffs = batches[0].blend == ParticleBlend::Alpha ? batches[0] : batches[1];
    ASSERT_EQ(puffs.instances.size(), 4u);
    EXPECT_NEAR(puffs.instances.front().position.z, 30, 1e-3f);
    EXPECT_NEAR(puffs.instances.back().position.z, 3, 1e-3f);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(renderer->device().stats.drawCalls, 2); // no meshes: the two particle draws
    EXPECT_EQ(renderer->device().stats.particles, 6);
}

TEST_F(ParticleTest, ALoadedPictureIsNamedAfterItsFile) {
    TempFolder dir;
    // 2 x 2 pixels of four bytes each make the 16 bytes.
    ASSERT_TRUE(
        WriteFileBytes((dir / "asphalt.png").string(), EncodePng(2, 2, std::vector<uint8_t>(16, 255))));
    std::string before = Resources::Root();
    Resources::SetRoot(dir.path().string());
    auto tex = Resources::Load<Texture2D>("asphalt");
    // The root goes back before the ASSERT, which would leave the test at once on failure and keep
    // the temporary folder as root.
    Resources::SetRoot(before);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->name, "asphalt");
}

// With a device that draws nothing a picture file is decoded only when its pixels are first read:
// its size is known at load, its pixels are those the file holds, and a file whose header reads but
// whose pixels do not gives white pixels and an error naming it then; a file that is no picture at
// all fails at load, naming the file.
TEST_F(RenderTest, PicturesLoadedHeadlessDecodeWhenFirstRead) {
    TempFolder dir;
    // 3 x 2 pixels of four bytes. The second row has low alpha values, so it also shows that alpha
    // comes through unchanged.
    const std::vector<uint8_t> rgba{10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255,
                                    1,  2,  3,  4,   5,  6,  7,  8,   9,  10, 11, 12};
    const std::vector<uint8_t> png = EncodePng(3, 2, rgba);
    // The signature and header end at byte 33, so 40 bytes give the size but none of the pixels.
    const std::vector<uint8_t> cut(png.begin(), png.begin() + 40); // the header and no more
    ASSERT_TRUE(WriteFileBytes((dir / "whole.png").string(), png));
    ASSERT_TRUE(WriteFileBytes((dir / "cut.png").string(), cut));
    ASSERT_TRUE(WriteFileBytes((dir / "words.png").string(), std::vector<uint8_t>(64, 'x')));
    std::string before = Resources::Root();
    Resources::SetRoot(dir.path().string());
    struct Case {
        const char* name;
        bool loads;
        std::vector<uint8_t> pixels;
    };
    // The cut picture still loads as 3 x 2, and its 24 bytes read as 255, which is opaque white.
    const Case cases[] = {
        {"whole", true, rgba},
        {"cut", true, std::vector<uint8_t>(24, 255)},
        {"words", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto tex = Resources::Load<Texture2D>(c.name);
        ASSERT_EQ(bool(tex), c.loads);
        if (!tex) {
            EXPECT_TRUE(log.ContainsPart(std::string(c.name) + ".png"));
            continue;
        }
        EXPECT_EQ(tex->name, c.name);
        EXPECT_EQ(tex->width(), 3);
        EXPECT_EQ(tex->height(), 2);
        // Has to come before the first read of the pixels, which is what makes the cut file log
        // its error.
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(tex->pixels(), c.pixels);
        // Pixel (2, 1) starts at byte (1 x 3 + 2) x 4 = 20. This is also the second read, so the
        // count below shows that a failed decode is not reported again.
        EXPECT_EQ(tex->GetPixel(2, 1), Color(c.pixels[20] / 255.0f, c.pixels[21] / 255.0f,
                                             c.pixels[22] / 255.0f, c.pixels[23] / 255.0f));
        EXPECT_EQ(log.Lines().size(), c.pixels == rgba ? 0u : 1u); // an error once, not at every read
        if (c.pixels != rgba) {
            EXPECT_TRUE(log.ContainsPart("cut.png"));
        }
    }
    Resources::SetRoot(before);
}
