// Level play speed: a whole career level driven headless by the autopilot (game seconds per real
// second), and the CPU time of one frame of the heaviest driving scene with its HUD (null renderer:
// rasterisation excluded, the draw lists and UI layout included).
#include "bench/level/AutoplayLevel.h"
#include "bench/support/CareerGame.h"
#include "devtools/LevelAutopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "setup/AppSetup.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

struct Game : CareerGame {
    Game() : CareerGame("stunt-rings-bench-level") {}
};

// Game seconds per real second for a whole level won by the autopilot (one 0.02 s step a frame).
void BM_CareerLevelAutoplay(benchmark::State& state) {
    const int level = int(state.range(0));
    Game game;
    double gameSeconds = 0;
    for (auto _ : state) {
        AutoplayRun run = AutoplayLevel(game.engine, level);
        if (!run.won) state.SkipWithError("the autopilot did not win");
        gameSeconds += run.gameSeconds;
    }
    state.counters["game_s_per_real_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CareerLevelAutoplay)
    ->Arg(1)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// One 60 fps frame of the finale (the most objects and rings) with the car driving and the HUD live.
void BM_HeaviestSceneFrame(benchmark::State& state) {
    Game game;
    game.engine.LoadScene(19);
    game::LevelAutopilot pilot;
    for (int i = 0; i < 120; ++i) {
        game.engine.Frame(1.0 / 60);
        pilot.Step();
    }
    for (auto _ : state) {
        game.engine.Frame(1.0 / 60);
        pilot.Step();
    }
}
BENCHMARK(BM_HeaviestSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
