// CPU time of one frame of the heaviest career level (level 16: the most objects and rings) with
// its HUD live: the game set up as `autoplay` sets it up headless, the autopilot driving the whole
// level at the headless step (0.02 s a frame), every frame timed on its own. Reported as the median
// and the longest frame (goals: at most 0.1 ms and 1 ms headless), in the thread's CPU time: on a
// shared machine the wall clock also counts the time the core went to other processes and the
// waits for the disk when progress is saved; the longest frame by the wall clock is max_wall_ms.
//   hud_drawn 0: headless, as `autoplay` runs (the HUD is laid out, no geometry is built).
//   hud_drawn 1: the same with the HUD's geometry built every frame as for a picture (a screenshot or
//                an off-screen render), rasterisation left out.
// The peer is the game itself: the level is driven the same way in both, with nothing left out of
// the frame but what a headless run does not need.
#include "bench/support/CareerGame.h"
#include "devtools/LevelAutopilot.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace {

constexpr int kLevel16Scene = 19;
constexpr double kStepDt = 0.02;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

void BM_DrivingFrameWithHud(benchmark::State& state) {
    const bool drawn = state.range(0) == 1;
    CareerGame game("stunt-rings-bench-driving-frame");
    engine::UiSystem* ui = game.engine.System<engine::UiSystem>();
    if (!ui) {
        state.SkipWithError("the game has no UI system");
        return;
    }
    engine::UiBatch batch;
    std::vector<double> frames;
    double maxWall = 0;
    int levelsDriven = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.engine.LoadScene(kLevel16Scene);
        game.engine.Frame(kStepDt);
        game::LevelAutopilot pilot;
        state.ResumeTiming();
        while (pilot.outcome() == game::AutopilotOutcome::Running && pilot.elapsed() < 400) {
            auto start = std::chrono::steady_clock::now();
            double cpuStart = ThreadCpuMs();
            game.engine.Frame(kStepDt);
            if (drawn) ui->Build(batch, engine::Screen::width(), engine::Screen::height());
            frames.push_back(ThreadCpuMs() - cpuStart);
            maxWall = std::max(
                maxWall,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            pilot.Step();
        }
        if (pilot.outcome() != game::AutopilotOutcome::Won) state.SkipWithError("the autopilot did not win");
        ++levelsDriven;
    }
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["max_ms"] = frames.back();
    state.counters["max_wall_ms"] = maxWall;
    state.counters["frames"] = double(frames.size()) / std::max(levelsDriven, 1);
    state.counters["ui_quads"] = double(batch.indices.size() / 6);
}
BENCHMARK(BM_DrivingFrameWithHud)
    ->ArgName("hud_drawn")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
