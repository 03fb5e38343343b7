// CPU cost of a frame's rendering work for 2,000 mesh objects and 200 UI widgets.
//   BM_SubmitFrame: culling, draw lists, UI layout and quads, with the null device (no rasteriser).
//   BM_FullFrameMesa: the same frame drawn by OpenGL on Mesa (SDL offscreen driver), for reference.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace engine;

namespace {

// BuildScene deals these out by i % 5, so each shape goes to 400 of the 2,000 props.
const char* kShapes[] = {"box", "sphere", "cylinder", "ramp", "torus"};

// Everything placed here follows from the loop index alone, so both benchmarks, and every run of
// them, measure the same scene. They call it once the systems are added and before the first
// frame.
void BuildScene() {
    Object* cam = CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 30, -60});
    cam->transform().LookAt(Vec3{0, 0, 40});
    cam->AddComponent<Camera>();
    Object* sun = CreateObject("Directional light");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->shadows = LightShadows::Soft;
    for (int i = 0; i < 2000; ++i) {
        Object* o = CreateObject("Prop " + std::to_string(i));
        // Rows of 50 props, 3 m apart, with heights cycling through seven steps from 0 to 3. Prop
        // 123 lands at x = 23 * 3 - 75 = -6, y = 4 * 0.5 = 2, z = 2 * 3 = 6; i / 50 has to stay an
        // integer division to give the row.
        o->transform().SetPosition({float(i % 50) * 3 - 75, float(i % 7) * 0.5f, float(i / 50) * 3});
        o->transform().SetEulerAngles({0, float(i * 37 % 360), 0});
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = kShapes[i % 5];
        // The divisors bring each channel into 0..1. As 3, 5 and 7 share no factor, the colours
        // repeat only after 105 props.
        r->material().color = {float(i % 3) / 2, float(i % 5) / 4, float(i % 7) / 6, 1};
    }
    Object* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    for (int i = 0; i < 100; ++i) {
        Object* b = CreateObject("Button " + std::to_string(i), canvas);
        auto* rt = b->AddComponent<RectTransform>();
        // Ten by ten buttons centred on the anchor: x runs from -315 to 315 and y from -225 to
        // 225. With a size of 64 x 40 that leaves gaps of 6 and 10, so no two buttons overlap.
        rt->anchoredPosition = {float(i % 10) * 70 - 315, float(i / 10) * 50 - 225};
        rt->sizeDelta = {64, 40};
        b->AddComponent<Image>()->color = {0.2f, 0.4f, 0.8f, 0.8f};
        b->AddComponent<Button>();
        Object* label = CreateObject("Label", b);
        auto* lrt = label->AddComponent<RectTransform>();
        // Anchors on opposite corners with a zero size delta stretch the label over its whole
        // button.
        lrt->anchorMin = {0, 0};
        lrt->anchorMax = {1, 1};
        lrt->sizeDelta = {0, 0};
        auto* t = label->AddComponent<Text>();
        t->text = "Level " + std::to_string(i + 1);
        t->alignment = TextAnchor::MiddleCenter;
        // Half the labels go through best-fit sizing and half keep their set size, so the layout
        // cost covers both paths.
        t->resizeTextForBestFit = i % 2 == 0;
    }
}

void BM_SubmitFrame(benchmark::State& state) {
    Log::SetConsole(false);
    RegisterUiTypes();
    QualitySettings::SetQualityLevel(2);
    Screen::SetSize(1280, 720);
    Engine engine;
    auto& renderer = static_cast<RenderSystem&>(
        engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderDevice>())));
    auto& ui = static_cast<UiSystem&>(engine.AddSystem(std::make_unique<UiSystem>()));
    BuildScene();
    // One whole frame before the loop keeps first-frame work out of the timing.
    engine.Frame(1.0 / 60);
    for (auto _ : state) {
        // Calling the two systems directly, not engine.Frame, leaves the rest of the engine's
        // update out of the measurement.
        ui.BeginFrame();
        renderer.Render();
    }
    state.counters["draws"] = double(renderer.device().stats.drawCalls);
    state.counters["uiQuads"] = double(renderer.device().stats.uiQuads);
}
BENCHMARK(BM_SubmitFrame)->Unit(benchmark::kMillisecond);

void BM_FullFrameMesa(benchmark::State& state) {
    // This has to happen before the window opens, as SDL picks its video driver when video starts.
    // A driver already set in the environment is kept.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Log::SetConsole(false);
    RegisterUiTypes();
    QualitySettings::SetQualityLevel(int(state.range(0)));
    Screen::SetSize(1280, 720);
    WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    std::string error;
    auto window = Window::Open(wo, &error);
    // A failed window and a failed device both end with a null device, so the one check below
    // covers both.
    auto device = window ? window->CreateDevice(&error) : nullptr;
    if (!device) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Declared after the window, so it is destroyed first: the device it takes over goes while the
    // window still exists.
    Engine engine;
    auto& renderer =
        static_cast<RenderSystem&>(engine.AddSystem(std::make_unique<RenderSystem>(std::move(device))));
    auto& ui = static_cast<UiSystem&>(engine.AddSystem(std::make_unique<UiSystem>()));
    BuildScene();
    engine.Frame(1.0 / 60);
    std::vector<uint8_t> one;
    int w = 0, h = 0;
    for (auto _ : state) {
        ui.BeginFrame();
        renderer.Render();
        // Reading one frame back waits until the GPU (Mesa) has really drawn it.
        renderer.device().ReadScreen(w, h);
    }
    state.counters["draws"] = double(renderer.device().stats.drawCalls);
}
BENCHMARK(BM_FullFrameMesa)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
