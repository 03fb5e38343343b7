// Starting a level from the level list: the CPU time from the click on the level button to the end
// of the level's first frame, through the loading screen, for the largest level (Level 16, build
// index 19). Goal: at most 300 ms on one core. Headless (null renderer: rasterisation excluded;
// scene reading, object creation, physics set-up, the car's spawn and the UI layout included).
// The peer is the plainest way in: a direct load of the same scene, timed the same way.
#include "bench/support/CareerGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "setup/AppSetup.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr int kLevel16 = 19;
constexpr double kDt = 1.0 / 60;

struct Game : CareerGame {
    Game() : CareerGame("stunt-rings-bench-menu") { engine::PlayerPrefs::SetInt("LevelComplete", 16); }
    // Frames until the level's first frame has run; false if it never came.
    bool RunToFirstFrame() {
        for (int i = 0; i < 600; ++i) {
            engine.Frame(kDt);
            if (engine.activeScene().buildIndex() == kLevel16) return true;
        }
        return false;
    }
};

// Arg 0: warm (prefabs, pictures and sounds already loaded by an earlier start); arg 1: cold (the
// resource cache emptied first, as on the first level start after launch).
void BM_LevelButtonToFirstFrame(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(0) == 1) engine::Resources::ClearCache();
        game.engine.LoadScene(2);
        game.engine.Frame(kDt);
        game.engine.activeScene().FindPath("Canvas/Next")->GetComponent<engine::Button>()->SimulateClick();
        game.engine.Frame(kDt);
        auto* button = game.engine.activeScene().FindPath("Canvas/Grid/16")->GetComponent<engine::Button>();
        state.ResumeTiming();
        if (!button->SimulateClick() || !game.RunToFirstFrame())
            state.SkipWithError("level 16 did not start");
    }
}
BENCHMARK(BM_LevelButtonToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DirectLoadToFirstFrame(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(0) == 1) engine::Resources::ClearCache();
        game.engine.LoadScene(2);
        game.engine.Frame(kDt);
        state.ResumeTiming();
        game.engine.LoadScene(kLevel16);
        if (!game.RunToFirstFrame()) state.SkipWithError("level 16 did not start");
    }
}
BENCHMARK(BM_DirectLoadToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
