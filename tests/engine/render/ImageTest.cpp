// Pictures drawn with OpenGL off screen (SDL's offscreen driver on Mesa), compared with stored ones.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Png.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RadialBlur.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainTypes.h"
#include "tests/support/PixelDifference.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>

using namespace engine;

// Mesa's GL and EGL drivers keep allocations until the process ends; under the address sanitizer
// that reads as leaks in code that is not ours, so leak checking is off for the GL tests.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

constexpr int kW = 96, kH = 64;

Color PixelAt(const std::vector<uint8_t>& p, int x, int y) {
    const uint8_t* c = &p[(size_t(y) * kW + size_t(x)) * 4];
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1};
}

class ImageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    void SetUp() override {
        Log::SetConsole(false);
        RegisterRenderTypes();
        QualitySettings::SetQualityLevel(2);
        RenderSettings::Reset();
        WindowOptions wo;
        wo.width = kW;
        wo.height = kH;
        wo.hidden = true;
        wo.vsync = false;
        // The same pictures through the phones' GL: STUNT_GL=es (CTest runs both).
        const char* gl = std::getenv("STUNT_GL");
        wo.gles = gl && std::string_view(gl) == "es";
        std::string error;
        window = Window::Open(wo, &error);
        ASSERT_TRUE(window) << error;
        auto device = window->CreateDevice(&error);
        ASSERT_TRUE(device) << error;
        renderer =
            static_cast<RenderSystem*>(&engine.AddSystem(std::make_unique<RenderSystem>(std::move(device))));
        BuildScene();
    }
    void TearDown() override {
        QualitySettings::SetQualityLevel(0);
        RenderSettings::Reset();
        Log::SetConsole(true);
    }

    // A red box and a blue ball on a grey floor under a low sun, seen from above and behind.
    void BuildScene() {
        Object* cam = CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 4, -7});
        cam->transform().LookAt(Vec3{0, 0.5f, 0});
        camera = cam->AddComponent<Camera>();
        camera->targetTexture = std::make_shared<RenderTexture>(kW, kH);
        Object* sun = CreateObject("Directional light");
        sun->transform().SetEulerAngles({40, -35, 0});
        light = sun->AddComponent<Light>();
        light->shadows = LightShadows::Soft;
        light->shadowStrength = 0.9f;
        Add("Ground", "plane", {0, 0, 0}, {1, 1, 1}, {0.7f, 0.7f, 0.7f, 1});
        box = Add("Box", "box", {-0.8f, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.15f, 0.1f, 1});
        Add("Ball", "sphere", {1.2f, 0.6f, 0.5f}, {1.2f, 1.2f, 1.2f}, {0.15f, 0.3f, 0.9f, 1})->smoothness =
            0.8f;
    }
    MeshRenderer* Add(const char* name, const char* mesh, Vec3 at, Vec3 scale, Color color) {
        Object* o = CreateObject(name);
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(scale);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material().color = color;
        return r;
    }
    std::vector<uint8_t> Render() {
        camera->Render();
        return camera->targetTexture->ReadBack();
    }
    // Saves a picture for a person to look at when STUNT_IMAGE_OUT names a folder.
    static void Keep(const std::string& name, const std::vector<uint8_t>& pixels) {
        if (const char* dir = std::getenv("STUNT_IMAGE_OUT"))
            WriteFileBytes(std::string(dir) + "/" + name + ".png", EncodePng(kW, kH, pixels));
    }

    std::unique_ptr<Window> window; // outlives the engine, whose device needs its GL context
    Engine engine;
    RenderSystem* renderer = nullptr;
    Camera* camera = nullptr;
    Light* light = nullptr;
    MeshRenderer* box = nullptr;
};

} // namespace

// The phones' run must really draw through OpenGL ES (a desktop context would pass every picture
// while hiding shaders that ES refuses), and the desktop run through desktop GL.
TEST_F(ImageTest, TheContextIsTheGlAskedFor) {
    const char* gl = std::getenv("STUNT_GL");
    bool es = gl && std::string_view(gl) == "es";
    std::string name = static_cast<GlRenderDevice&>(renderer->device()).rendererName();
    EXPECT_EQ(name.find("OpenGL ES") != std::string::npos, es) << name;
}

TEST_F(ImageTest, ShadowedSceneMatchesTheStoredPicture) {
    auto pixels = Render();
    Keep("shadowed-scene", pixels);
    const std::string fixture = STUNT_TEST_FIXTURES "/images/shadowed-scene.png";
    if (std::getenv("STUNT_UPDATE_IMAGES")) WriteFileBytes(fixture, EncodePng(kW, kH, pixels));
    std::string error;
    auto stored = LoadImageFile(fixture, &error);
    ASSERT_TRUE(stored) << error;
    ASSERT_EQ(stored->width, kW);
    ASSERT_EQ(stored->height, kH);
    // Small differences between Mesa versions are allowed; a missing shadow or object is not.
    EXPECT_LT(MeanDifference(pixels, stored->rgba), 2.0);
}

TEST_F(ImageTest, ShadowsDarkenTheFloorBehindTheBoxOnlyWhenOn) {
    auto withShadows = Render();
    light->shadows = LightShadows::None;
    auto without = Render();
    Keep("no-shadows", without);
    // The sun shines away from the camera and to the left, so the floor left of the box is shaded.
    Vec3 floorPoint = box->transform().position() + Vec3{-0.8f, -0.5f, 0.4f};
    Vec3 screen = camera->WorldToScreenPoint(floorPoint);
    Color lit = PixelAt(without, int(screen.x), int(screen.y));
    Color shaded = PixelAt(withShadows, int(screen.x), int(screen.y));
    EXPECT_LT(shaded.r, lit.r * 0.8f);
}

TEST_F(ImageTest, HighAndLowQualityLookDifferent) {
    RenderSettings::defaultReflectionMode = ReflectionMode::Custom;
    std::array<std::vector<uint8_t>, 6> faces;
    for (auto& f : faces)
        f.assign(16 * 16 * 4, 255);
    RenderSettings::customReflection = std::make_shared<Cubemap>(16, faces);
    auto high = Render();
    QualitySettings::SetQualityLevel(0);
    auto low = Render();
    Keep("quality-low", low);
    Keep("quality-high", high);
    EXPECT_GT(MeanDifference(high, low), 1.0);
}

TEST_F(ImageTest, RadialBlurSmearsThePicture) {
    auto sharp = Render();
    auto* blur = camera->object().AddComponent<RadialBlur>();
    blur->intensity = 0.12f;
    auto blurred = Render();
    Keep("radial-blur", blurred);
    EXPECT_GT(MeanDifference(sharp, blurred), 1.0);
    blur->intensity = 0;
    EXPECT_LT(MeanDifference(sharp, Render()), 0.01);
}

namespace {
// Black and white squares of one pixel: the worst case for shimmering ground.
std::shared_ptr<Texture2D> Checkerboard(int size) {
    auto t = std::make_shared<Texture2D>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            t->SetPixel(x, y, (x + y) % 2 ? Color::White() : Color::Black());
    t->Apply();
    return t;
}

// Mean and spread of the brightness in a small square of pixels around (x, y).
void Brightness(const std::vector<uint8_t>& p, int x, int y, double& mean, double& spread) {
    std::vector<double> v;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            Color c = PixelAt(p, std::clamp(x + dx, 0, kW - 1), std::clamp(y + dy, 0, kH - 1));
            v.push_back((c.r + c.g + c.b) / 3);
        }
    mean = 0;
    for (double b : v)
        mean += b / double(v.size());
    spread = 0;
    for (double b : v)
        spread += (b - mean) * (b - mean) / double(v.size());
    spread = std::sqrt(spread);
}
} // namespace

class GroundImageTest : public ImageTest {
protected:
    void SetUp() override {
        ImageTest::SetUp();
        ground = Find("Ground")->GetComponent<MeshRenderer>();
        ground->transform().SetLocalScale({30, 1, 30});
        ground->material().color = Color::White();
        ground->material().texture = Checkerboard(64);
        ground->material().tiling = {100, 100};
    }
    Vec3 Screen(Vec3 world) { return camera->WorldToScreenPoint(world); }
    MeshRenderer* ground = nullptr;
};

TEST_F(GroundImageTest, FarTiledGroundIsAnEvenGreyNotNoise) {
    auto pixels = Render();
    Keep("tiled-ground", pixels);
    Vec3 far = Screen({3, 0, 60});
    double mean = 0, spread = 0;
    Brightness(pixels, int(far.x), int(far.y), mean, spread);
    // Mip levels average the squares; without them the far ground is a random pattern of both.
    EXPECT_LT(spread, 0.06);
    EXPECT_GT(mean, 0.3);
    EXPECT_LT(mean, 0.9);
}

TEST_F(GroundImageTest, FogTurnsFarGroundToTheFogColourAndLeavesNearGround) {
    ground->material().texture = nullptr;
    ground->material().color = {0.3f, 0.6f, 0.2f, 1};
    RenderSettings::fog = true;
    RenderSettings::fogColor = {1, 0, 1, 1};
    RenderSettings::fogStartDistance = 8;
    RenderSettings::fogEndDistance = 30;
    auto pixels = Render();
    Keep("fogged-ground", pixels);
    Vec3 far = Screen({0, 0, 60}), near = Screen({0, 0, -2});
    Color farColour = PixelAt(pixels, int(far.x), int(far.y));
    Color nearColour = PixelAt(pixels, int(near.x), int(near.y));
    EXPECT_GT(farColour.r, 0.85f);
    EXPECT_LT(farColour.g, 0.1f);
    EXPECT_GT(farColour.b, 0.85f);
    EXPECT_GT(nearColour.g, nearColour.r);
    EXPECT_GT(nearColour.g, nearColour.b);
}

TEST_F(GroundImageTest, BrightWhiteIsToneMappedShortOfFullWhite) {
    ground->material().texture = nullptr;
    light->intensity = 2.5f;
    light->transform().SetEulerAngles({90, 0, 0});
    light->shadows = LightShadows::None;
    auto pixels = Render();
    Keep("bright-white", pixels);
    Vec3 at = Screen({0, 0, 6});
    Color c = PixelAt(pixels, int(at.x), int(at.y));
    // The filmic curve rolls off: a surface lit far past white still reads as off-white.
    EXPECT_GT(c.r, 0.8f);
    EXPECT_LT(c.r, 0.99f);
}

TEST_F(GroundImageTest, TheDeviceCountsTextureMemoryAndFullScreenPasses) {
    RenderDevice& device = renderer->device();
    int64_t before = device.stats.textureBytes;
    int passes = device.stats.fullscreenPasses;
    Render();
    EXPECT_GE(device.stats.textureBytes - before, MipmappedBytes(64, 64));
    EXPECT_EQ(device.stats.fullscreenPasses - passes, 2); // the sky and the tone-mapped copy
    device.BeginFrame(kW, kH);
    EXPECT_GE(device.stats.textureBytes, MipmappedBytes(64, 64)); // held across frames
}

// With nothing for the final copy to do but tone map (no edge smoothing, blur or lower scale), the
// view is drawn straight into its output: the sky is the one full-screen pass, and the picture is
// the one the copy gives.
TEST_F(ImageTest, AViewWithNothingToFilterSkipsTheFinalCopy) {
    RenderDevice& device = renderer->device();
    QualitySettings::SetQualityLevel(0);
    int passes = device.stats.fullscreenPasses;
    auto straight = Render();
    EXPECT_EQ(device.stats.fullscreenPasses - passes, 1);
    QualitySettings::SetRenderScale(0.999f); // the copy stretches it back over the whole view
    passes = device.stats.fullscreenPasses;
    auto copied = Render();
    QualitySettings::SetRenderScale(1);
    EXPECT_EQ(device.stats.fullscreenPasses - passes, 2);
    Keep("low-straight", straight);
    EXPECT_LT(MeanDifference(straight, copied), 1.5);
}

TEST_F(ImageTest, ALowerRenderScaleDrawsTheSameViewCoarser) {
    auto full = Render();
    QualitySettings::SetRenderScale(0.5f);
    auto half = Render();
    QualitySettings::SetRenderScale(1);
    Keep("render-scale-half", half);
    ASSERT_EQ(half.size(), full.size());
    double difference = MeanDifference(full, half);
    EXPECT_GT(difference, 0.2); // softer edges
    EXPECT_LT(difference, 6.0); // but the same objects in the same places
}

namespace {
std::shared_ptr<Texture2D> AssetPicture(const std::string& name) {
    auto img = LoadImageFile(std::string(STUNT_ASSETS) + "/textures/" + name + ".png");
    return img ? std::make_shared<Texture2D>(img->width, img->height, std::move(img->rgba)) : nullptr;
}
} // namespace

// The meadow look: grass with its detail grain fading into fog, a sky with clouds and the sun.
TEST_F(GroundImageTest, ThemedGroundAndSkyMatchTheStoredPicture) {
    auto grass = AssetPicture("grass");
    ASSERT_TRUE(grass);
    ground->material().texture = grass;
    ground->material().tiling = {50, 50};
    ground->material().detailTexture = AssetPicture("ground-detail");
    ground->material().detailTiling = {365, 365};
    RenderSettings::fog = true;
    RenderSettings::fogColor = RenderSettings::skyHorizon;
    RenderSettings::fogStartDistance = 20;
    RenderSettings::fogEndDistance = 120;
    RenderSettings::cloudCover = 0.6f;
    light->transform().SetEulerAngles({20, 180, 0}); // the sun low ahead, in view
    auto pixels = Render();
    Keep("themed-ground", pixels);
    const std::string fixture = STUNT_TEST_FIXTURES "/images/themed-ground.png";
    if (std::getenv("STUNT_UPDATE_IMAGES")) WriteFileBytes(fixture, EncodePng(kW, kH, pixels));
    auto stored = LoadImageFile(fixture);
    ASSERT_TRUE(stored);
    EXPECT_LT(MeanDifference(pixels, stored->rgba), 3.0);
    // Near the sun the sky glows brighter than the same height away from it.
    Vec3 sunward = Screen(camera->transform().position() + Vec3{0, 3.5f, 10});
    Color glow = PixelAt(pixels, int(sunward.x), kH - 2);
    Color plain = PixelAt(pixels, 1, kH - 2);
    EXPECT_GT(glow.r + glow.g + glow.b, plain.r + plain.g + plain.b);
}

TEST_F(ImageTest, BoxesOfManyColoursAreOneInstancedDrawEachInItsOwnColour) {
    MeshRenderer* green = Add("Green box", "box", {-0.8f, 0.5f, 2.5f}, {1, 1, 1}, {0.1f, 0.85f, 0.15f, 1});
    MeshRenderer* blue = Add("Blue box", "box", {1.6f, 0.5f, 3}, {1, 1, 1}, {0.1f, 0.2f, 0.9f, 1});
    light->shadows = LightShadows::None;
    int before = renderer->device().stats.drawCalls;
    auto pixels = Render();
    Keep("instanced-boxes", pixels);
    // The floor, the ball and one draw for the three boxes.
    EXPECT_EQ(renderer->device().stats.drawCalls - before, 3);
    auto colourAt = [&](MeshRenderer* r) {
        Vec3 at = camera->WorldToScreenPoint(r->transform().position() + Vec3{0, 0.45f, 0});
        return PixelAt(pixels, int(at.x), int(at.y));
    };
    Color red = colourAt(box), g = colourAt(green), b = colourAt(blue);
    EXPECT_GT(red.r, red.g + 0.3f);
    EXPECT_GT(g.g, g.r + 0.3f);
    EXPECT_GT(b.b, b.r + 0.3f);
}

// The glTF car of tests/fixtures/models (made by make-test-car.py) with its node hierarchy, its front
// turned towards the camera and its left side in view.
TEST_F(ImageTest, AGltfCarWithItsHierarchyMatchesTheStoredPicture) {
    std::string error;
    auto car = Model::LoadFile(STUNT_TEST_FIXTURES "/models/test-car.glb", &error);
    ASSERT_TRUE(car) << error;
    box->object().SetActive(false);
    Find("Ball")->SetActive(false);
    camera->transform().SetPosition({0, 2.6f, -5.5f});
    camera->transform().LookAt(Vec3{0, 0.6f, 0});
    Object* o = CreateObject("Car");
    o->transform().SetEulerAngles({0, -140, 0});
    auto* r = o->AddComponent<MeshRenderer>();
    r->model = {"test-car.glb", car};
    auto pixels = Render();
    Keep("gltf-car", pixels);
    const std::string fixture = STUNT_TEST_FIXTURES "/images/gltf-car.png";
    if (std::getenv("STUNT_UPDATE_IMAGES")) WriteFileBytes(fixture, EncodePng(kW, kH, pixels));
    auto stored = LoadImageFile(fixture, &error);
    ASSERT_TRUE(stored) << error;
    EXPECT_LT(MeanDifference(pixels, stored->rgba), 2.5);
    auto colourAt = [&](Vec3 local) {
        Vec3 at = camera->WorldToScreenPoint(o->transform().TransformPoint(local));
        return PixelAt(pixels, int(at.x), int(at.y));
    };
    // The mirror on glTF's +x is on the car's left (our -x); the lamps glow at the front (+z).
    Color mirror = colourAt({-1.1f, 0.9f, 0.5f});
    EXPECT_GT(mirror.g, mirror.r);
    EXPECT_GT(mirror.g, mirror.b + 0.3f);
    Color lamp = colourAt({0.3f, 0.7f, 2.05f});
    EXPECT_GT(lamp.r + lamp.g, 1.4f);
    // The rear wheels hang from their axle node: one tyre's face is dark, the paint above it red.
    Color tyre = colourAt({-1.0f, 0.38f, -1.3f});
    EXPECT_LT(tyre.r + tyre.g + tyre.b, 0.45f);
    Color paint = colourAt({-0.9f, 0.75f, -1.6f});
    EXPECT_GT(paint.r, paint.g + 0.25f);
    // One named node alone: the wheels (one mesh, one instanced draw) and the floor.
    r->node = "Wheels";
    light->shadows = LightShadows::None;
    int before = renderer->device().stats.drawCalls;
    Render();
    EXPECT_EQ(renderer->device().stats.drawCalls - before, 2);
}

// Particles over the scene: a lit puff of smoke beside the box and a spray of bright streaks (sparks)
// over the ball, each emitter drawn in one instanced call; the picture matches the stored one.
TEST_F(ImageTest, SmokeAndSparksMatchTheStoredPicture) {
    auto before = Render();
    Object* s = CreateObject("Smoke");
    s->transform().SetPosition({-1.6f, 0.4f, -0.6f});
    s->transform().SetEulerAngles({-90, 0, 0});
    auto* smoke = s->AddComponent<ParticleEmitter>();
    smoke->seed = 5;
    smoke->Awake();
    smoke->emitting = false;
    smoke->speedMin = 0.3f;
    smoke->speedMax = 1.2f;
    smoke->spread = 60;
    smoke->sizeStart = 1.2f;
    smoke->sizeEnd = 2.4f;
    smoke->lifetimeMin = smoke->lifetimeMax = 3;
    smoke->colorStart = {0.25f, 0.25f, 0.27f, 0.8f}; // dark, to stand out on the light floor
    smoke->colorEnd = {0.25f, 0.25f, 0.27f, 0.5f};
    Object* g = CreateObject("Sparks");
    g->transform().SetPosition({1.2f, 0.8f, 0.2f});
    g->transform().SetEulerAngles({-60, 0, 0});
    auto* sparks = g->AddComponent<ParticleEmitter>();
    sparks->seed = 6;
    sparks->Awake();
    sparks->emitting = false;
    sparks->blend = ParticleBlend::Additive;
    sparks->shape = ParticleShape::Glow;
    sparks->speedMin = 2;
    sparks->speedMax = 5;
    sparks->spread = 50;
    sparks->gravity = {0, -9.81f, 0};
    sparks->sizeStart = sparks->sizeEnd = 0.12f;
    sparks->lifetimeMin = sparks->lifetimeMax = 3;
    sparks->stretch = 0.08f;
    sparks->brightness = 3;
    sparks->colorStart = sparks->colorEnd = {1, 0.7f, 0.25f, 1};
    smoke->Emit(25);
    sparks->Emit(40);
    for (int i = 0; i < 20; ++i) {
        smoke->Simulate(0.02f);
        sparks->Simulate(0.02f);
    }
    auto pixels = Render();
    Keep("particles", pixels);
    EXPECT_EQ(renderer->device().stats.particles, 65);
    const std::string fixture = STUNT_TEST_FIXTURES "/images/particles.png";
    if (std::getenv("STUNT_UPDATE_IMAGES")) WriteFileBytes(fixture, EncodePng(kW, kH, pixels));
    auto stored = LoadImageFile(fixture);
    ASSERT_TRUE(stored);
    EXPECT_LT(MeanDifference(pixels, stored->rgba), 3.0);
    EXPECT_GT(MeanDifference(pixels, before), 1.0) << "the particles show";
}

// Terrain: grass hills with rock on their flanks and sand in the hollows, blended, lit, shadowed by
// a box standing on them, and fading into the fog towards the far hills.
TEST_F(ImageTest, TexturedFoggedTerrainMatchesTheStoredPicture) {
    RegisterTerrainTypes();
    for (const char* name : {"Ground", "Ball"})
        Find(name)->SetActive(false);
    HeightGrid g;
    g.columns = g.rows = 49;
    g.cellX = g.cellZ = 2.5f;
    for (int j = 0; j < g.rows; ++j)
        for (int i = 0; i < g.columns; ++i) {
            float x = float(i) * 2.5f - 60, z = float(j) * 2.5f - 60;
            float hills = 3.5f * std::sin(x * 0.11f) * std::cos(z * 0.09f) + std::max(z - 10, 0.0f) * 0.12f;
            g.heights.push_back(std::max(hills, -1.5f));
        }
    Object* o = CreateObject("Terrain");
    o->transform().SetPosition({0, 0, 50});
    auto* terrain = o->AddComponent<Terrain>();
    const char* pictures[] = {"grass", "rock", "sand"};
    terrain->layers.resize(3);
    for (int k = 0; k < 3; ++k) {
        terrain->layers[size_t(k)].name = pictures[k];
        terrain->layers[size_t(k)].texture.asset = AssetPicture(pictures[k]);
        ASSERT_TRUE(terrain->layers[size_t(k)].texture) << pictures[k];
    }
    terrain->layers[1].minSlope = 14;
    terrain->layers[2].maxHeight = -0.8f;
    terrain->layers[2].heightBlend = 0.6f;
    terrain->SetHeights(g);
    float h = 0;
    ASSERT_TRUE(terrain->HeightAt(-0.8f, 0, h));
    box->transform().SetPosition({-0.8f, h + 0.5f, 0});
    camera->transform().SetPosition({0, h + 4, -7});
    camera->transform().LookAt(Vec3{0, h + 1, 12});
    RenderSettings::fog = true;
    RenderSettings::fogColor = RenderSettings::skyHorizon;
    RenderSettings::fogStartDistance = 15;
    RenderSettings::fogEndDistance = 90;
    auto pixels = Render();
    Keep("terrain", pixels);
    EXPECT_GE(renderer->device().stats.drawCalls, 2); // the box and at least one chunk
    const std::string fixture = STUNT_TEST_FIXTURES "/images/terrain.png";
    if (std::getenv("STUNT_UPDATE_IMAGES")) WriteFileBytes(fixture, EncodePng(kW, kH, pixels));
    auto stored = LoadImageFile(fixture);
    ASSERT_TRUE(stored);
    EXPECT_LT(MeanDifference(pixels, stored->rgba), 3.0);
}

namespace {
// Pixels part way between the red box and what lies around it: an aliased edge steps from one
// colour to the other, a smoothed one blends them.
int BlendedEdgePixels(const std::vector<uint8_t>& p) {
    int blended = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Color c = PixelAt(p, x, y);
            float redness = c.r - (c.g + c.b) / 2;
            if (redness > 0.12f && redness < 0.45f) ++blended;
        }
    return blended;
}
} // namespace

TEST_F(ImageTest, MenusSmoothEdgesAtLowQualityByMultisamplingOrEdgeSmoothing) {
    auto& device = static_cast<GlRenderDevice&>(renderer->device());
    QualitySettings::SetQualityLevel(0);
    auto aliased = Render();
    for (bool costly : {true, false}) {
        device.SetMultisamplingCostly(costly);
        RenderSettings::antiAliasAtEveryQuality = true;
        auto smoothed = Render();
        RenderSettings::antiAliasAtEveryQuality = false;
        Keep(costly ? "menu-low-edge-smoothed" : "menu-low-multisampled", smoothed);
        EXPECT_GT(BlendedEdgePixels(smoothed), BlendedEdgePixels(aliased) + 8) << costly;
        EXPECT_LT(MeanDifference(smoothed, aliased), 3.0) << costly; // only the edges change
    }
    Keep("menu-low-aliased", aliased);
    EXPECT_LT(MeanDifference(aliased, Render()), 0.01); // and the levels stay as they were
}

TEST_F(ImageTest, ADroppedEffectIsDrawnAsIfItWereOff) {
    auto* blur = camera->object().AddComponent<RadialBlur>();
    Object* s = CreateObject("Smoke");
    s->transform().SetPosition({0.2f, 1.2f, -1});
    auto* smoke = s->AddComponent<ParticleEmitter>();
    smoke->seed = 5;
    smoke->Awake();
    smoke->emitting = false;
    smoke->sizeStart = smoke->sizeEnd = 1.2f;
    smoke->lifetimeMin = smoke->lifetimeMax = 30;
    smoke->colorStart = smoke->colorEnd = {0.25f, 0.25f, 0.27f, 0.8f};
    auto puffs = [smoke](bool on) {
        smoke->SetEnabled(on); // going off clears the particles
        if (!on) return;
        smoke->Emit(25);
        smoke->Simulate(0.1f);
    };
    struct Case {
        const char* name;
        QualitySettings::Effect effect;
        std::function<void(bool)> turnOn;
    } cases[] = {
        {"shadows", QualitySettings::Effect::Shadows,
         [&](bool on) { light->shadows = on ? LightShadows::Soft : LightShadows::None; }},
        {"post effects", QualitySettings::Effect::PostEffects,
         [&](bool on) { blur->intensity = on ? 0.12f : 0; }},
        {"particles", QualitySettings::Effect::Particles, puffs},
    };
    for (const Case& c : cases) {
        c.turnOn(false);
        auto off = Render();
        c.turnOn(true);
        auto on = Render();
        QualitySettings::DropEffect(c.effect);
        auto dropped = Render();
        QualitySettings::RestoreEffects();
        EXPECT_GT(MeanDifference(on, off), 0.1) << c.name;
        EXPECT_LT(MeanDifference(dropped, off), 0.01) << c.name;
    }
}

// Low's shading works the light out per vertex and its colour curves by polynomials; the picture
// keeps High's look (the same colours and brightness, away from the edges and the shadows' softness).
TEST_F(ImageTest, LowShadingKeepsTheLookOfHigh) {
    light->shadows = LightShadows::None;
    auto high = Render();
    QualitySettings::SetQualityLevel(0);
    auto low = Render();
    Keep("shading-low", low);
    Keep("shading-high", high);
    EXPECT_LT(MeanDifference(high, low), 1.5);
}

namespace {
// Brightness spread down the screen column x, from row y0 to y1.
double ColumnSpread(const std::vector<uint8_t>& p, int x, int y0, int y1) {
    std::vector<double> v;
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
        Color c = PixelAt(p, x, std::clamp(y, 0, kH - 1));
        v.push_back((c.r + c.g + c.b) / 3);
    }
    double mean = 0, spread = 0;
    for (double b : v)
        mean += b / double(v.size());
    for (double b : v)
        spread += (b - mean) * (b - mean) / double(v.size());
    return std::sqrt(spread);
}
} // namespace

// A cliff of rock (a slope layer) striped in bands across its picture: seen from the side the
// bands climb the cliff; pictured from above alone they would be stretched down it into streaks of
// one colour. The cheap shading at Low keeps the view from above.
TEST_F(ImageTest, RockOnACliffIsPicturedFromTheSideAboveLow) {
    RegisterTerrainTypes();
    for (const char* name : {"Ground", "Box", "Ball"})
        Find(name)->SetActive(false);
    light->shadows = LightShadows::None;
    HeightGrid g;
    g.columns = g.rows = 17;
    g.cellX = g.cellZ = 2.5f;
    for (int j = 0; j < g.rows; ++j)
        for (int i = 0; i < g.columns; ++i)
            g.heights.push_back(j <= 8 ? 0.0f : 20.0f);
    auto bands = std::make_shared<Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            bands->SetPixel(x, y, (y / 8) % 2 ? Color::White() : Color{0.2f, 0.2f, 0.2f, 1});
    bands->Apply();
    auto plain = std::make_shared<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            plain->SetPixel(x, y, Color{0.5f, 0.5f, 0.5f, 1});
    plain->Apply();
    Object* o = CreateObject("Terrain");
    auto* terrain = o->AddComponent<Terrain>();
    terrain->layers.resize(2);
    terrain->layers[0].texture.asset = plain;
    terrain->layers[1].name = "rock";
    terrain->layers[1].texture.asset = bands;
    terrain->layers[1].tileSize = 8;
    terrain->layers[1].minSlope = 30;
    terrain->SetHeights(g);
    camera->transform().SetPosition({0, 10, -18});
    camera->transform().LookAt(Vec3{0, 10, 2});
    Vec3 top = camera->WorldToScreenPoint({0, 14, 1.25f}), foot = camera->WorldToScreenPoint({0, 6, 1.25f});
    auto high = Render();
    QualitySettings::SetQualityLevel(0);
    auto low = Render();
    Keep("cliff-high", high);
    Keep("cliff-low", low);
    double sideways = ColumnSpread(high, int(top.x), int(top.y), int(foot.y));
    double fromAbove = ColumnSpread(low, int(top.x), int(top.y), int(foot.y));
    EXPECT_GT(sideways, 0.15);
    EXPECT_LT(fromAbove, 0.05);
}

// Buffers on the GPU follow what is drawn: props not drawn for a while (destroyed with their scene,
// or hidden) give theirs back, and a hidden one that shows again is uploaded again and drawn as before.
TEST_F(ImageTest, MeshesNotDrawnForAWhileGiveTheirBuffersBack) {
    auto& device = static_cast<GlRenderDevice&>(renderer->device());
    std::vector<Object*> props;
    for (int i = 0; i < 20; ++i) {
        auto mesh = std::make_shared<Mesh>();
        meshgen::Box(*mesh, {0.15f, 0.15f + 0.01f * float(i), 0.15f});
        mesh->Changed();
        MeshRenderer* r = Add("Prop", "box", {-2 + 0.2f * float(i), 0.1f, -1.5f}, {1, 1, 1},
                              {0.05f * float(i), 0.6f, 0.3f, 1});
        r->SetMesh(mesh);
        props.push_back(&r->object());
    }
    engine.Frame(1.0 / 60);
    const size_t drawing = device.meshBuffers();
    const auto before = Render();
    for (Object* p : props)
        p->SetActive(false);
    for (uint64_t f = 0; f < GlRenderDevice::kMeshIdleFrames + 61; ++f)
        engine.Frame(1.0 / 60);
    EXPECT_LE(device.meshBuffers() + props.size(), drawing);
    for (Object* p : props)
        p->SetActive(true);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(device.meshBuffers(), drawing);
    EXPECT_LT(MeanDifference(Render(), before), 0.01);
}
