// The UI drawn over the 3D view with OpenGL off screen.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/PixelDifference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

using namespace engine;

// Mesa's GL and EGL drivers keep allocations until the process ends; under the address sanitizer
// that reads as leaks in code that is not ours, so leak checking is off for the GL tests.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

// Same shape as the scene's 800 by 600 reference, so the canvas scale is 0.4 by width (320 / 800)
// and by height (240 / 600). The sample points in the first test are worked out from that scale.
constexpr int kW = 320, kH = 240;

// A lit box behind a results panel: a title, a progress bar at 60 % and a button.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 1.5, -4], "rotation": [15, 0, 0]},
   "components": [{"type": "Camera", "fields": {"clearFlags": "SolidColor", "backgroundColor": [0.1, 0.12, 0.2]}}]},
  {"name": "Directional light", "transform": {"rotation": [50, 30, 0]}, "components": [{"type": "Light"}]},
  {"name": "Box", "transform": {"position": [0, 0.5, 0], "rotation": [0, 30, 0]},
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "color": [0.9, 0.6, 0.1]}}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [800, 600]}}, {"type": "RectTransform"}],
   "children": [
     {"name": "Panel", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [420, 300], "anchoredPosition": [0, -60]}},
        {"type": "Image", "fields": {"color": [0.15, 0.5, 0.85, 0.9], "sprite": {"resource": "ui-panel"}}}],
      "children": [
        {"name": "Title", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
              "sizeDelta": [-40, 80], "anchoredPosition": [0, -20]}},
           {"type": "Text", "fields": {"text": "LEVEL COMPLETE", "color": [1, 1, 1], "alignment": "MiddleCenter",
              "resizeTextForBestFit": true, "resizeTextMaxSize": 60}}]},
        {"name": "Bar", "components": [
           {"type": "RectTransform", "fields": {"sizeDelta": [360, 30]}},
           {"type": "Image", "fields": {"color": [0.1, 0.1, 0.1, 0.8]}}],
         "children": [{"name": "Fill", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
           {"type": "Image", "fields": {"color": [0.2, 0.9, 0.3], "type": "Filled", "fillAmount": 0.6}}]}]},
        {"name": "Next", "components": [
           {"type": "RectTransform", "fields": {"sizeDelta": [200, 60], "anchoredPosition": [0, -95]}},
           {"type": "Image", "fields": {"color": [1, 0.8, 0.1]}},
           {"type": "Button"}],
         "children": [{"name": "Label", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
           {"type": "Text", "fields": {"text": "Next", "fontSize": 32, "alignment": "MiddleCenter", "color": [0.1, 0.1, 0.1]}}]}]}
      ]}
   ]}]})";

// Reads one RGBA pixel as a colour from 0 to 1, with alpha set to 1 whatever was stored. The row
// length is fixed at kW, so it suits only pictures of that width, and x and y are not checked. Row
// 0 is the bottom of the view: At(p, 5, 235) starts at byte (235 * 320 + 5) * 4 = 300820, near the
// top left.
Color At(const std::vector<uint8_t>& p, int x, int y) {
    const uint8_t* c = &p[(size_t(y) * kW + size_t(x)) * 4];
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1};
}

} // namespace

TEST(UiImageTest, PanelIsDrawnOverTheView) {
    // Must come before the window opens, as SDL picks its video driver when video starts. A driver
    // already set in the environment is kept.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Log::SetConsole(false);
    // The scene text names its components by string, so the types are registered before
    // SceneFile::Build looks at it.
    RegisterUiTypes();
    WindowOptions wo;
    wo.width = kW;
    wo.height = kH;
    wo.hidden = true;
    wo.vsync = false;
    std::string error;
    auto window = Window::Open(wo, &error);
    // ASSERT leaves the test at once, so a window that did not open is not used below.
    ASSERT_TRUE(window) << error;
    auto device = window->CreateDevice(&error);
    ASSERT_TRUE(device) << error;
    Screen::SetSize(kW, kH);
    {
        // The render system takes over the device, so the inner scope ends both while the window
        // they draw to is still open, and before the shared screen size is put back.
        Engine engine;
        engine.AddSystem(std::make_unique<InputSystem>());
        auto& renderer =
            static_cast<RenderSystem&>(engine.AddSystem(std::make_unique<RenderSystem>(std::move(device))));
        engine.AddSystem(std::make_unique<UiSystem>());
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        // The picture is taken inside Frame, through the device that drew it. Without this call w
        // and h stay 0, and the size checks below stop the test before any pixel is read.
        renderer.onFrameDrawn = [&](RenderDevice& d) { pixels = d.ReadScreen(w, h); };
        auto scene = std::make_unique<Scene>("ui image", 0);
        SceneFile::Build(nlohmann::json::parse(kScene), *scene, "ui-image.json");
        engine.ActivateScene(std::move(scene));
        engine.Frame(1.0 / 60);
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
        // Written ahead of the colour checks, so the picture is there to look at when one of them
        // fails.
        if (const char* dir = std::getenv("STUNT_IMAGE_OUT"))
            WriteFileBytes(std::string(dir) + "/ui-panel.png", EncodePng(w, h, pixels));
        // Canvas units are 0.4 px here. The bar's filled part is green, its empty part dark.
        Color filled = At(pixels, 160 - 40, 120 - 24), empty = At(pixels, 160 + 50, 120 - 24);
        // The bar is 360 units or 144 px wide, from x = 88 to 232, and 60 % of it ends near x =
        // 174. The samples at x = 120 and x = 210 lie well to either side. Its centre is 60 units
        // below the middle, which gives row 120 - 24.
        EXPECT_GT(filled.g, 0.7f);
        EXPECT_LT(filled.r, 0.4f);
        EXPECT_LT(empty.g, 0.3f);
        // The button is yellow, the background outside the panel the camera's dark blue.
        Color button = At(pixels, 160 - 30, 120 - 62);
        // The button's centre is 60 + 95 = 155 units below the middle, so 62 px. It spans x = 120
        // to 200, and x = 130 keeps clear of the dark label centred on it.
        EXPECT_GT(button.r, 0.8f);
        EXPECT_GT(button.g, 0.6f);
        Color outside = At(pixels, 5, 235);
        EXPECT_LT(outside.r, 0.2f);
        EXPECT_LT(outside.b, 0.3f);
    }
    // Screen size and console logging are shared by the whole process, so later tests would
    // otherwise inherit these settings.
    Screen::SetSize(1280, 720);
    Log::SetConsole(true);
}

namespace {

// The HUD's skin over a bright snowfield with an orange ramp: a rounded translucent pedal with its
// icon, an outlined gear readout in the display face over the snow, a speed arc at 60 % and a
// counter panel, on a canvas that matches the screen's height as the gameplay canvas does.
const char* kHudScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 1.5, -4], "rotation": [10, 0, 0]},
   "components": [{"type": "Camera", "fields": {"clearFlags": "SolidColor", "backgroundColor": [0.86, 0.88, 0.92]}}]},
  {"name": "Directional light", "transform": {"rotation": [50, 30, 0]}, "components": [{"type": "Light"}]},
  {"name": "Ramp", "transform": {"position": [1.2, 0.3, 1], "rotation": [0, 20, 0], "scale": [2, 0.6, 1.5]},
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "color": [1.0, 0.5, 0.1]}}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 1}}, {"type": "RectTransform"}],
   "children": [
     {"name": "Gas", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "anchoredPosition": [-48, 48], "sizeDelta": [120, 160]}},
        {"type": "Image", "fields": {"color": [0.07, 0.09, 0.13, 0.6], "cornerRadius": 28, "borderWidth": 2, "borderColor": [0.35, 1, 0.5, 0.75]}}],
      "children": [{"name": "Icon", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [74, 74]}},
        {"type": "Image", "fields": {"sprite": {"resource": "hud-gas"}, "raycastTarget": false}}]}]},
     {"name": "Gear", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [48, 400], "sizeDelta": [420, 110]}},
        {"type": "Text", "fields": {"text": "Gear: N", "font": "Bebas Neue", "fontSize": 100, "color": [1, 1, 1],
           "outlineColor": [0, 0, 0, 0.85], "outlineWidth": 4, "alignment": "MiddleLeft"}}]},
     {"name": "Arc", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [60, 60], "sizeDelta": [260, 260]}},
        {"type": "Image", "fields": {"color": [1, 0.62, 0.12], "type": "Filled", "fillMethod": "Arc", "fillAmount": 0.6, "arcDegrees": 240, "arcWidth": 30}}]},
     {"name": "Counter", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -48], "sizeDelta": [300, 90]}},
        {"type": "Image", "fields": {"color": [0.07, 0.09, 0.13, 0.6], "cornerRadius": 45}}],
      "children": [{"name": "Value", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Text", "fields": {"text": "Ring 2 / 5", "font": "Bebas Neue", "fontSize": 64, "color": [1, 1, 1], "alignment": "MiddleCenter"}}]}]}
   ]}]})";

// One screen shape to draw. The name becomes part of both the stored picture's file name and the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct HudShot {
    const char* name;
    int width, height;
};

class HudSkinImageTest : public ::testing::TestWithParam<HudShot> {};

} // namespace

// Draws one frame of the HUD at the given size, then checks it twice: as a whole against the
// stored picture, and at chosen spots by brightness, which holds whatever the stored picture
// shows.
TEST_P(HudSkinImageTest, MatchesTheStoredPictureAndReadsOverSnow) {
    const HudShot shot = GetParam();
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Log::SetConsole(false);
    RegisterUiTypes();
    Resources::SetAssetsRoot(STUNT_ASSETS);
    WindowOptions wo;
    wo.width = shot.width;
    wo.height = shot.height;
    wo.hidden = true;
    wo.vsync = false;
    const char* gl = std::getenv("STUNT_GL");
    // Only the value "es" asks for OpenGL ES. The null test comes first because a string_view must
    // not be made from a null pointer.
    wo.gles = gl && std::string_view(gl) == "es";
    std::string error;
    auto window = Window::Open(wo, &error);
    ASSERT_TRUE(window) << error;
    auto device = window->CreateDevice(&error);
    ASSERT_TRUE(device) << error;
    Screen::SetSize(shot.width, shot.height);
    // Declared outside the engine's scope, since the checks read them after the engine is gone.
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    {
        Engine engine;
        engine.AddSystem(std::make_unique<InputSystem>());
        auto& renderer =
            static_cast<RenderSystem&>(engine.AddSystem(std::make_unique<RenderSystem>(std::move(device))));
        engine.AddSystem(std::make_unique<UiSystem>());
        renderer.onFrameDrawn = [&](RenderDevice& d) { pixels = d.ReadScreen(w, h); };
        auto scene = std::make_unique<Scene>("hud skin", 0);
        SceneFile::Build(nlohmann::json::parse(kHudScene), *scene, "hud-skin.json");
        engine.ActivateScene(std::move(scene));
        engine.Frame(1.0 / 60);
        // Put back before the asserts below, so that a wrong size or a missing stored picture does
        // not leave the small screen to later tests.
        Screen::SetSize(1280, 720);
    }
    ASSERT_EQ(w, shot.width);
    ASSERT_EQ(h, shot.height);
    const std::string name = std::string("hud-skin-") + shot.name;
    if (const char* dir = std::getenv("STUNT_IMAGE_OUT"))
        WriteFileBytes(std::string(dir) + "/" + name + ".png", EncodePng(w, h, pixels));
    const std::string fixture = STUNT_TEST_FIXTURES "/images/" + name + ".png";
    // With this set, the new picture replaces the stored one before it is loaded, so the
    // comparison is then of the picture with itself.
    if (std::getenv("STUNT_UPDATE_IMAGES")) WriteFileBytes(fixture, EncodePng(w, h, pixels));
    auto stored = LoadImageFile(fixture);
    ASSERT_TRUE(stored) << fixture;
    // A mean over the picture hardly moves when a small detail changes, which is why the outline
    // and the rounded corner get checks of their own.
    EXPECT_LT(MeanDifference(pixels, stored->rgba), 3.0);

    // The gear readout over the snow has white glyphs and a dark outline around them.
    float k = float(h) / 720.0f;
    // Each starts at the opposite end of the range, so the first pixel replaces both. The canvas
    // follows the screen's height, so k is pixels per canvas unit: at 144 rows it is 0.2, and the
    // loops cover rows 82 to 99 and columns 12 to 59, inside the gear text's rectangle.
    int brightest = 0, darkest = 255;
    for (int y = int(410 * k); y < int(500 * k); ++y)
        for (int x = int(60 * k); x < int(300 * k); ++x) {
            const uint8_t* p = &pixels[(size_t(y) * size_t(w) + size_t(x)) * 4];
            // Whole-number brightness from 0 to 255, weighted 3 : 6 : 1 for red, green and blue.
            int luma = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
            brightest = std::max(brightest, luma);
            darkest = std::min(darkest, luma);
        }
    EXPECT_GT(brightest, 200);
    // The snow colour alone comes to about 223, and the outline's black at 0.85 over it to about
    // 33, so a value under 60 needs the outline to be drawn.
    EXPECT_LT(darkest, 60);
    // The pedal's corner is rounded off: its very corner shows the background, its edge the fill.
    auto luma = [&](float cx, float cy) {
        // cx counts canvas units in from the right edge and cy up from the bottom, like the
        // pedal's anchor. At 256 by 144, luma(50, 50) reads column 246 of row 10. cx must be above
        // 0, or the column falls past the row's end.
        const uint8_t* p = &pixels[(size_t(cy * k) * size_t(w) + size_t(float(w) - cx * k)) * 4];
        return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
    };
    // The pedal's corner is at 48, 48 with a radius of 28. A point 2 units in from both sides is
    // about 37 from the arc's centre, so it lies outside the shape.
    EXPECT_GT(luma(48 + 2, 48 + 2), 150) << "corner";
    // Half of the 120 unit width, where the edge is straight. The dark fill at 0.6 over the snow
    // comes to about 103.
    EXPECT_LT(luma(48 + 60, 48 + 2), 120) << "middle of the bottom edge";
    Log::SetConsole(true);
}

// Heights of 144 and 108 give scales of 0.2 and 0.15. A new shape needs its own stored picture,
// which a run with STUNT_UPDATE_IMAGES writes.
INSTANTIATE_TEST_SUITE_P(Aspects, HudSkinImageTest,
                         ::testing::Values(HudShot{"16x9", 256, 144}, HudShot{"19x9", 234, 108},
                                           HudShot{"4x3", 192, 144}),
                         [](const auto& info) { return std::string(info.param.name); });
