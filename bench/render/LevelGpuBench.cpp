// GPU work and time of a frame of the heaviest career level (the finale, the most objects and rings)
// seen from a fixed camera path: a slow circle around the track, 1280 x 720, quality 0, drawn by
// OpenGL on Mesa (SDL's offscreen driver). Reported per frame, as the most along the path:
// draw calls, triangles, full-screen passes and the texture memory the device holds. Argument 0 is
// desktop OpenGL 3.3 core, 1 the OpenGL ES 3.0 context phones have (goal: at most 1.2 x the core frame).
// Argument "effects" 1 sets every particle emitter of the level going at once (the car's smoke, dust,
// flame and sparks) up to the scene's budget, so the counts hold with effects on screen.
// Goals at quality 0: at most 150 draw calls, 300,000 triangles, 3 full-screen passes, 96 MB.
// The same for the free-ride park, which stands on the largest terrain. BM_GpuBudgetAtLow holds them
// (CTest's gpu_budget_at_low fails past them). Each timed frame lasts until its pixels are drawn.
// BM_HeaviestLevelByQuality draws the same path at each quality ("quality" 0 Low, 1 Medium, 2 High);
// its times give the High / Low frame cost (goal: at most 2) and its texture_MB the memory at High
// (goal: at most 96 MB). The shadow pass's draws and triangles are counted apart (shadow_*).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "setup/AppSetup.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kFinale = 19, kFreeRide = 3;
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kPathFrames = 240;

// Places the camera at step `i` of the path: a circle of 90 m at 25 m height, looking at the middle.
void PlaceCamera(engine::Camera& camera, int i) {
    float a = float(i) / kPathFrames * 2 * engine::kPi;
    camera.transform().SetPosition({90 * std::cos(a), 25, 90 * std::sin(a) - 60});
    camera.transform().LookAt(engine::Vec3{0, 0, -60});
}

// The GPU budget at quality 0 (BM_GpuBudgetAtLow fails the run past it; CTest runs that one).
constexpr int kMostDrawCalls = 150, kMostTriangles = 300000, kMostFullscreenPasses = 3;
constexpr double kMostTextureMB = 96;
constexpr int kBudgetStride = 12; // every 12th step of the path: 20 frames round the circle

void GpuFrames(benchmark::State& state, int scene, int quality, bool effects, int stride = 1) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Log::SetConsole(false);
    engine::WindowOptions wo;
    wo.width = kWidth;
    wo.height = kHeight;
    wo.hidden = true;
    wo.vsync = false;
    wo.gles = state.range(0) == 1;
    std::string error;
    auto window = engine::Window::Open(wo, &error);
    auto device = window ? window->CreateDevice(&error) : nullptr;
    if (!device) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto dir = std::filesystem::temp_directory_path() / "stunt-rings-bench-gpu";
    std::filesystem::create_directories(dir);
    app::AppOptions o;
    o.assetsDir = STUNT_ASSETS;
    o.dataDir = dir.string();
    o.window = true;
    engine::Engine engine;
    app::SetupEngine(engine, o);
    engine::RegisterUiTypes();
    engine::PlayerPrefs::SetString("Mode", "Career");
    auto& renderer = static_cast<engine::RenderSystem&>(
        engine.AddSystem(std::make_unique<engine::RenderSystem>(std::move(device))));
    engine.AddSystem(std::make_unique<engine::UiSystem>());
    engine::Screen::SetSize(kWidth, kHeight);
    engine::QualitySettings::SetQualityLevel(quality);
    engine.LoadScene(scene);
    engine.Frame(1.0 / 60);
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        state.SkipWithError("the level has no main camera");
        return;
    }
    if (effects)
        for (engine::ParticleEmitter* e : engine::ParticleEmitter::All()) {
            e->emitting = true;
            e->rate = 200;
        }
    // The path replaces the camera's follow behaviour.
    for (auto& c : camera->object().components())
        if (c.get() != camera) c->SetEnabled(false);
    auto& gl = static_cast<engine::GlRenderDevice&>(renderer.device());
    engine::DeviceStats most;
    int step = 0;
    for (auto _ : state) {
        PlaceCamera(*camera, (step++ * stride) % kPathFrames);
        engine.Frame(1.0 / 60);
        gl.Finish(); // off screen nothing else waits for the pixels: the frame is timed until drawn
        const engine::DeviceStats& s = renderer.device().stats;
        most.drawCalls = std::max(most.drawCalls, s.drawCalls);
        most.triangles = std::max(most.triangles, s.triangles);
        most.fullscreenPasses = std::max(most.fullscreenPasses, s.fullscreenPasses);
        most.textureBytes = std::max(most.textureBytes, s.textureBytes);
        most.particles = std::max(most.particles, s.particles);
        most.shadowDrawCalls = std::max(most.shadowDrawCalls, s.shadowDrawCalls);
        most.shadowTriangles = std::max(most.shadowTriangles, s.shadowTriangles);
    }
    state.counters["draw_calls"] = most.drawCalls;
    state.counters["triangles"] = most.triangles;
    state.counters["fullscreen_passes"] = most.fullscreenPasses;
    state.counters["texture_MB"] = double(most.textureBytes) / (1024.0 * 1024.0);
    state.counters["particles"] = most.particles;
    state.counters["shadow_draw_calls"] = most.shadowDrawCalls;
    state.counters["shadow_triangles"] = most.shadowTriangles;
    if (quality == 0 && (most.drawCalls > kMostDrawCalls || most.triangles > kMostTriangles ||
                         most.fullscreenPasses > kMostFullscreenPasses ||
                         double(most.textureBytes) / (1024.0 * 1024.0) > kMostTextureMB))
        state.SkipWithError(fmt::format("over the GPU budget at quality 0: {} draw calls (150), {} triangles "
                                        "(300,000), {} full-screen passes (3), {:.1f} MB of textures (96)",
                                        most.drawCalls, most.triangles, most.fullscreenPasses,
                                        double(most.textureBytes) / (1024.0 * 1024.0))
                                .c_str());
}
void BM_HeaviestLevelGpuFrame(benchmark::State& state) {
    GpuFrames(state, kFinale, 0, state.range(1) == 1);
}
// The free-ride park on its terrain (hills all round, seen across the park from the same circle).
void BM_FreeRideGpuFrame(benchmark::State& state) {
    GpuFrames(state, kFreeRide, 0, false);
}

// The heaviest level at the quality given as the benchmark's second argument.
void BM_HeaviestLevelByQuality(benchmark::State& state) {
    GpuFrames(state, kFinale, int(state.range(1)), false);
}

// The budget's check: the finale with every emitter going, and the free-ride park, at quality 0;
// the finale again through the phones' GL.
void BM_GpuBudgetAtLow(benchmark::State& state) {
    bool park = state.range(1) == 1;
    GpuFrames(state, park ? kFreeRide : kFinale, 0, !park, kBudgetStride);
}

BENCHMARK(BM_GpuBudgetAtLow)
    ->ArgNames({"gles", "park"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kPathFrames / kBudgetStride);
BENCHMARK(BM_HeaviestLevelByQuality)
    ->ArgNames({"gles", "quality"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kPathFrames);
BENCHMARK(BM_FreeRideGpuFrame)
    ->ArgName("gles")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kPathFrames);
BENCHMARK(BM_HeaviestLevelGpuFrame)
    ->ArgNames({"gles", "effects"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kPathFrames);

} // namespace
