// Pictures drawn with OpenGL off screen (SDL's offscreen driver on Mesa), compared with stored ones.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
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

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

using namespace engine;

// Mesa's GL and EGL drivers keep allocations until the process ends; under the address sanitizer
// that reads as leaks in code that is not ours, so leak checking is off for the GL tests.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

constexpr int kW = 96, kH = 64;

double MeanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return 1e9;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (i % 4 != 3) sum += std::abs(int(a[i]) - int(b[i]));
    return sum / double(a.size() / 4 * 3);
}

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
