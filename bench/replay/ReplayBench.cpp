// Run recording in the heaviest level (the finale, driven by the autopilot at 60 frames a second):
// (1) the frame with the player's car recorded against the same frame without: the same drive of
// the level (the run is the same whether recorded or not) timed alternately with the recorder on
// and off in this thread's CPU time, the fastest of each kept (the least disturbed by the machine's other
// work); the ratio is the recording's cost, printed with the size of the run file per minute of play; (2)
// playing the run back: reading the file, and one interpolated sample.
#include "bench/support/CareerGame.h"
#include "devtools/LevelAutopilot.h"
#include "engine/core/Engine.h"
#include "game/replay/RunFile.h"
#include "game/replay/RunPlayback.h"
#include "game/replay/RunRecorder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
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

// CPU time of this thread: time the machine's other work takes from it is not counted.
double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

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
    const double start = ThreadCpuUs();
    for (int i = 0; i < frames; ++i) {
        game.engine.Frame(kFrame);
        pilot.Step();
    }
    Drive d;
    d.frameUs = (ThreadCpuUs() - start) / frames;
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

// The recorder's own work in one physics step of the finale (the car at its start; the clock moved
// on a step each time, so every other call keeps a sample, as in play). Its share of a
// frame is this times the steps a frame (50 a second over 60 frames) over the frame's time above.
void BM_RecorderStep(benchmark::State& state) {
    ReplayGame game;
    game.engine.LoadScene(kFinale);
    game.engine.Frame(0.02);
    game.engine.Frame(0.02);
    game::RunRecorder* recorder = game::RunRecorder::Find();
    auto& clock = game.engine.time();
    for (auto _ : state) {
        clock.fixedTime += clock.fixedDeltaTime;
        recorder->FixedUpdate();
    }
    if (recorder->finished()) state.SkipWithError("the recorder stopped: fewer iterations");
    state.counters["samples"] = double(recorder->run().samples.size());
}
BENCHMARK(BM_RecorderStep)->Unit(benchmark::kNanosecond)->Iterations(50000);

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

// Keeping a minute's run as a ghost: written atomically (a temporary file flushed to the disk and
// renamed over the old one), as the game does on the frame that keeps it.
void BM_WriteRunFile(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "stunt-rings-bench-replay" / "runs";
    const std::string path = (folder / "level-16-best.run").string();
    for (auto _ : state)
        if (!game::WriteRunFile(path, FinaleRun())) state.SkipWithError("cannot write the run file");
}
BENCHMARK(BM_WriteRunFile)->Unit(benchmark::kMillisecond);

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
