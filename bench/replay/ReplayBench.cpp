// Run recording in the heaviest level (the finale, driven by the autopilot at 60 frames a second):
// (1) the frame with the player's car recorded against the same frame without: the same drive of
// the level (the run is the same whether recorded or not) timed alternately with the recorder on
// and off, the fastest of each kept (the least disturbed by the machine's other work); the ratio is
// the recording's cost, printed with the size of the run file per minute of play; (2) playing the
// run back: reading the file, and one interpolated sample.
#include "bench/support/CareerGame.h"
#include "devtools/LevelAutopilot.h"
#include "engine/core/Engine.h"
#include "game/replay/RunFile.h"
#include "game/replay/RunPlayback.h"
#include "game/replay/RunRecorder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

constexpr int kFinale = 19; // build index of Level 16
constexpr double kFrame = 1.0 / 60;
constexpr int kSettle = 60;      // frames before the timing: the car settles on the road
constexpr int kFrames = 60 * 40; // frames timed: 40 s of play

struct ReplayGame : CareerGame {
    ReplayGame() : CareerGame("stunt-rings-bench-replay") {}
};

struct Drive {
    double frameUs = 0; // per frame
    game::RunRecording run;
};

Drive DriveFinale(ReplayGame& game, bool recorded, int frames = kFrames) {
    game.engine.LoadScene(kFinale);
    game.engine.Frame(0.02);
    game::LevelAutopilot pilot;
    for (int i = 0; i < kSettle; ++i) {
        game.engine.Frame(kFrame);
        pilot.Step();
    }
    game::RunRecorder* recorder = game::RunRecorder::Find();
    recorder->recording = recorded;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        game.engine.Frame(kFrame);
        pilot.Step();
    }
    Drive d;
    d.frameUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / frames;
    d.run = recorder->Finish();
    return d;
}

void BM_FinaleFrameRecordedAndNot(benchmark::State& state) {
    ReplayGame game;
    double with = 1e30, without = 1e30;
    size_t bytes = 0;
    double runSeconds = 0;
    int n = 0;
    for (auto _ : state) {
        const bool first = n++ % 2 == 0; // which kind goes first alternates
        for (bool recorded : {first, !first}) {
            Drive d = DriveFinale(game, recorded);
            (recorded ? with : without) = std::min(recorded ? with : without, d.frameUs);
            if (recorded) {
                bytes = game::EncodeRun(d.run).size();
                runSeconds = d.run.duration();
            }
        }
    }
    state.counters["frame_us_recorded"] = with;
    state.counters["frame_us_not_recorded"] = without;
    state.counters["cost_ratio"] = with / without;
    state.counters["run_file_kb_per_minute"] = double(bytes) / 1024 / runSeconds * 60;
}
BENCHMARK(BM_FinaleFrameRecordedAndNot)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

std::optional<game::RunRecording> finaleRun;

const game::RunRecording& FinaleRun() {
    if (!finaleRun) {
        ReplayGame game;
        finaleRun = DriveFinale(game, true, 60 * 60).run;
    }
    return *finaleRun;
}

// Reading a minute of the finale's run from its bytes.
void BM_ReadRunFile(benchmark::State& state) {
    const std::string bytes = game::EncodeRun(FinaleRun());
    for (auto _ : state) {
        game::RunDecode d = game::DecodeRun(bytes);
        benchmark::DoNotOptimize(d.run.samples.data());
    }
    state.counters["run_s"] = FinaleRun().duration();
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_ReadRunFile)->Unit(benchmark::kMicrosecond);

// One ghost pose between samples, as a frame asks for it.
void BM_PlaybackSample(benchmark::State& state) {
    const game::RunPlayback playback(FinaleRun());
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(playback.SampleAt(t));
        t += 0.0173f;
        if (t > playback.duration()) t = 0;
    }
}
BENCHMARK(BM_PlaybackSample)->Unit(benchmark::kNanosecond);

} // namespace
