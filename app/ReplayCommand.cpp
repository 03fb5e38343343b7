#include "app/ReplayCommand.h"

#include "app/PlayCommand.h"
#include "app/RunWindow.h"
#include "app/ShotTaker.h"
#include "devtools/PlayTrace.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "game/common/LevelIndex.h"
#include "game/common/StoredKeys.h"
#include "game/mission/LevelManager.h"
#include "game/replay/RunFile.h"
#include "game/replay/RunPlayer.h"
#include "game/replay/RunRecorder.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>

namespace app {

namespace {

constexpr float kReplayStepDt = 0.02f; // headless frames: one physics step each
constexpr float kSpawnWait = 5.0f;     // s of game time the scene has to spawn the player's car
constexpr float kRingSlack = 0.011f;   // s: a ring counts as on time within half a step

struct RingPass {
    int ring = 0;
    float time = 0;
};

// The scene the run was recorded in, or -1 with the reason on standard error.
int SceneOfRun(engine::Engine& engine, const std::string& file, const game::RunHeader& h) {
    const int index = engine.sceneTable().IndexOf(h.level);
    if (index < 0) {
        std::cerr << "error: replay " << file << ": a run of \"" << h.level
                  << "\", a scene this game does not have\n";
        return -1;
    }
    if (h.levelNumber > 0 && game::LevelOfBuildIndex(index) != h.levelNumber) {
        std::cerr << "error: replay " << file << ": the run says \"" << h.level << "\" is Level "
                  << h.levelNumber << ", but here that scene is another level\n";
        return -1;
    }
    return index;
}

// The choices the run was made with: the car (owned, so that the spawner takes it) and the mode.
void PrepareReplay(const game::RunHeader& h) {
    game::WritePref(game::keys::Mode, h.levelNumber > 0 ? "Career" : "Free");
    game::WritePref(game::keys::IsStuntMode, h.mode == game::RunMode::Stunt ? 1 : 0);
    game::WritePref(game::keys::ControlScheme, "Button");
    if (h.carIndex >= 0) {
        game::WritePref(game::keys::OwnedCar, h.carIndex, 1);
        game::WritePref(game::keys::CarSelected, h.carIndex);
    }
}

// The recorded rings that the scene did not see at their times, as printable lines.
std::vector<std::string> CompareRings(const game::RunPlayback& run, const std::vector<RingPass>& seen) {
    std::vector<std::string> problems;
    std::vector<RingPass> recorded;
    for (const auto& e : run.run().events)
        if (e.kind == game::RunEventKind::Ring) recorded.push_back({e.value, e.time});
    for (size_t i = 0; i < std::max(recorded.size(), seen.size()); ++i) {
        if (i >= seen.size())
            problems.push_back(fmt::format("ring {} (passed at {:.2f} s in the run) was not passed",
                                           recorded[i].ring, recorded[i].time));
        else if (i >= recorded.size())
            problems.push_back(fmt::format("ring {} was passed at {:.2f} s, but not in the run", seen[i].ring,
                                           seen[i].time));
        else if (seen[i].ring != recorded[i].ring || std::fabs(seen[i].time - recorded[i].time) > kRingSlack)
            problems.push_back(fmt::format("ring {} passed at {:.2f} s; the run passed ring {} at {:.2f} s",
                                           seen[i].ring, seen[i].time, recorded[i].ring, recorded[i].time));
    }
    return problems;
}

} // namespace

std::string DeveloperGhostFile(const AppOptions& options, int level) {
    std::optional<std::string> dir;
    if (!options.dataDir.empty()) dir = options.dataDir;
    return (engine::DataFolder::Resolve(dir) / "runs" / fmt::format("level-{:02d}-developer.run", level))
        .string();
}

bool WriteRecordedRun(const std::string& path) {
    auto* recorder = game::RunRecorder::Find();
    if (!recorder) {
        std::cerr << "error: --record " << path << ": the player's car was not recorded\n";
        return false;
    }
    const game::RunRecording& run = recorder->Finish();
    recorder->KeepIfBest();
    std::string error;
    if (!game::WriteRunFile(path, run, &error)) {
        std::cerr << "error: --record: " << error << "\n";
        return false;
    }
    std::cout << fmt::format("recorded {:.2f} s of {} ({} samples, {} events) to {}\n", run.duration(),
                             run.header.level, run.samples.size(), run.events.size(), path);
    return true;
}

namespace {

// A headless frame of one physics step.
auto HeadlessFrame(engine::Engine& engine) {
    return [&engine] {
        engine.Frame(kReplayStepDt);
        return true;
    };
}

// Plays the run in the scene `engine` has been told to load; `frame` runs one frame (false once the
// window has closed). Prints each ring the scene counts and the verdict; the exit status.
template <class Frame>
int PlayRun(engine::Engine& engine, const std::string& file, game::RunRecording run, Frame frame,
            PlayTrace* trace) {
    const std::string scene = run.header.level;
    const game::RunPlayback recorded(run);
    game::RunPlayer* player = nullptr;
    std::vector<RingPass> seen;
    int rings = 0;
    while (engine.time().time < kSpawnWait + recorded.duration() && frame()) {
        if (trace) trace->AfterFrame(engine);
        if (!player) {
            auto* recorder = game::RunRecorder::Find();
            if (!recorder) continue;
            if (recorder->object().name != recorded.header().car)
                std::cerr << "replay: the run was driven in \"" << recorded.header().car
                          << "\"; this game has \"" << recorder->object().name << "\" in its place\n";
            player = recorder->object().AddComponent<game::RunPlayer>();
            player->Play(std::move(run));
        }
        if (auto* level = engine.FindObjectOfType<game::LevelManager>();
            level && level->collectedRings > rings) {
            rings = level->collectedRings;
            seen.push_back({level->lastRingPassed, player->time()});
            const float then = recorded.RingTime(level->lastRingPassed);
            std::cout << fmt::format("ring {} passed at {:.2f} s (the run: {})\n", level->lastRingPassed,
                                     player->time(), then < 0 ? "not passed" : fmt::format("{:.2f} s", then));
        }
        if (player->done()) break;
    }
    if (!player) {
        std::cerr << "error: replay " << file << ": \"" << scene << "\" spawned no player's car to replay\n";
        return 2;
    }
    const auto problems = CompareRings(recorded, seen);
    for (const auto& p : problems)
        std::cout << "replay: " << p << "\n";
    std::cout << fmt::format("Replay of {}: {:.2f} s, {} rings, {}\n", scene, recorded.duration(),
                             seen.size(),
                             problems.empty() ? "every ring at its recorded time" : "NOT as recorded");
    return problems.empty() ? 0 : 1;
}

// In the window (or hidden, for the pictures of --shots): the run at 60 frames a second of game time
// when taking pictures, else at the window's pace.
int ReplayInWindow(AppOptions& o, engine::Engine& engine, RunWindow& opened, const std::string& file,
                   game::RunRecording run, PlayTrace* trace) {
    const bool shots = !o.out.empty();
    auto& renderer = InstallWindowMedia(engine, *opened.window, std::move(opened.device),
                                        std::make_unique<engine::NullAudioDevice>());
    engine::Screen::SetSize(o.width, o.height);
    std::optional<ShotTaker> taker;
    if (shots) taker.emplace(renderer, o.out, 1.0f);
    auto last = std::chrono::steady_clock::now();
    return PlayRun(
        engine, file, std::move(run),
        [&] {
            auto now = std::chrono::steady_clock::now();
            if (taker) taker->BeforeFrame(engine);
            engine.Frame(shots ? 1.0 / 60 : std::chrono::duration<double>(now - last).count());
            last = now;
            return !engine.quitRequested();
        },
        trace);
}

} // namespace

int RunReplayCommand(const AppOptions& options, const std::string& file, bool window) {
    game::RunFileRead read = game::ReadRunFile(file);
    if (!read) {
        std::cerr << "error: replay " << read.error << "\n";
        return 2;
    }
    AppOptions o = options;
    ScratchData scratch(o);
    engine::Log::SetConsole(!o.quiet);
    // The window outlives the engine, whose renderer draws into it. Headless without a display unless
    // pictures are asked for; 3 when they cannot be rendered.
    RunWindow opened;
    if (window) {
        opened = OpenRunWindow(o, !o.out.empty());
        if (!opened.device && !o.out.empty()) {
            std::cerr << "error: replay --shots: cannot render the pictures: " << opened.why << "\n";
            return 3;
        }
        if (!opened.device)
            std::cerr << "replay: no window (" << opened.why << "); playing headless instead\n";
        window = opened.device != nullptr;
    }
    engine::Engine engine;
    o.window = window;
    if (!SetupEngineOrReport(engine, o)) return 2;
    const int index = SceneOfRun(engine, file, read.run.header);
    if (index < 0) return 2;
    std::optional<PlayTrace> trace;
    if (!o.trace.empty() && !trace.emplace(o.trace).ok()) {
        std::cerr << "error: " << trace->error() << "\n";
        return 2;
    }
    PrepareReplay(read.run.header);
    engine.LoadScene(index);
    PlayTrace* traced = trace ? &*trace : nullptr;
    if (window) return ReplayInWindow(o, engine, opened, file, std::move(read.run), traced);
    return PlayRun(engine, file, std::move(read.run), HeadlessFrame(engine), traced);
}

} // namespace app
