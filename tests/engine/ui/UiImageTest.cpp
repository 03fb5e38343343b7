// The UI drawn over the 3D view with OpenGL off screen.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

// Mesa's GL and EGL drivers keep allocations until the process ends; under the address sanitizer
// that reads as leaks in code that is not ours, so leak checking is off for the GL tests.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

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

Color At(const std::vector<uint8_t>& p, int x, int y) {
    const uint8_t* c = &p[(size_t(y) * kW + size_t(x)) * 4];
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1};
}

} // namespace

TEST(UiImageTest, PanelIsDrawnOverTheView) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Log::SetConsole(false);
    RegisterUiTypes();
    WindowOptions wo;
    wo.width = kW;
    wo.height = kH;
    wo.hidden = true;
    wo.vsync = false;
    std::string error;
    auto window = Window::Open(wo, &error);
    ASSERT_TRUE(window) << error;
    auto device = window->CreateDevice(&error);
    ASSERT_TRUE(device) << error;
    Screen::SetSize(kW, kH);
    {
        Engine engine;
        engine.AddSystem(std::make_unique<InputSystem>());
        auto& renderer =
            static_cast<RenderSystem&>(engine.AddSystem(std::make_unique<RenderSystem>(std::move(device))));
        engine.AddSystem(std::make_unique<UiSystem>());
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        renderer.onFrameDrawn = [&](RenderDevice& d) { pixels = d.ReadScreen(w, h); };
        auto scene = std::make_unique<Scene>("ui image", 0);
        SceneFile::Build(nlohmann::json::parse(kScene), *scene, "ui-image.json");
        engine.ActivateScene(std::move(scene));
        engine.Frame(1.0 / 60);
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
        if (const char* dir = std::getenv("STUNT_IMAGE_OUT"))
            WriteFileBytes(std::string(dir) + "/ui-panel.png", EncodePng(w, h, pixels));
        // Canvas units are 0.4 px here. The bar's filled part is green, its empty part dark.
        Color filled = At(pixels, 160 - 40, 120 - 24), empty = At(pixels, 160 + 50, 120 - 24);
        EXPECT_GT(filled.g, 0.7f);
        EXPECT_LT(filled.r, 0.4f);
        EXPECT_LT(empty.g, 0.3f);
        // The button is yellow, the background outside the panel the camera's dark blue.
        Color button = At(pixels, 160 - 30, 120 - 62);
        EXPECT_GT(button.r, 0.8f);
        EXPECT_GT(button.g, 0.6f);
        Color outside = At(pixels, 5, 235);
        EXPECT_LT(outside.r, 0.2f);
        EXPECT_LT(outside.b, 0.3f);
    }
    Screen::SetSize(1280, 720);
    Log::SetConsole(true);
}
