#include "app/LevelCommands.h"

#include "app/PlayCommand.h"
#include "app/ReplayCommand.h"
#include "app/RunWindow.h"
#include "app/ShotTaker.h"
#include "devtools/LevelAuthoring.h"
#include "devtools/LevelAutopilot.h"
#include "devtools/PlayTrace.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneFile.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Png.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"
#include "game/common/LevelIndex.h"
#include "game/common/MedalTable.h"
#include "game/common/StoredKeys.h"
#include "game/mission/LevelManager.h"
#include "game/track/BarrierOpeningScript.h"
#include "game/track/LevelContent.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

namespace app {

namespace {

constexpr float kStepDt = 0.02f;      // headless frames: one physics step each
constexpr float kPopupSeconds = 6.0f; // game time after the win for the reward and the popup
// How far the autopilot must beat every threshold of a level (time limit, speed-trap target), so
// that a small change in handling or level data cannot flip the check.
constexpr float kRequiredMargin = 0.10f;

// The outcome starts as Lost so that an early return from Drive cannot pass for a win. A problem
// that is not empty overrides the outcome in the levels check.
struct LevelResult {
    game::AutopilotOutcome outcome = game::AutopilotOutcome::Lost;
    float time = 0;
    int rings = 0, ringCount = 0;
    std::string problem;
};

// Both values are set by RunAutoplayCommand before it starts a run. The levels check leaves them
// alone and passes its driver to Drive directly.
bool stuntModeRun = false;
game::Driver autoplayDriver = game::Driver::Autopilot;

void PrepareCareerRun() {
    game::WritePref(game::keys::Mode, "Career");
    game::WritePref(game::keys::IsStuntMode, stuntModeRun ? 1 : 0);
    // The thumb driver presses the steering buttons, which tilt steering would override.
    game::WritePref(game::keys::ControlScheme, "Button");
}

// The cut-off that Drive compares with the pilot's elapsed time. A timed level with 60 s on its
// clock gets 60 + 6 + 5 = 71 s; other levels get the autopilot's own limit plus 6 s.
float TimeLimit(const game::LevelManager* level) {
    if (level && level->timeMode) return level->leveltime + kPopupSeconds + 5;
    return game::AutopilotOptions{}.giveUpAfter + kPopupSeconds;
}

// Runs the loaded level with the autopilot until it is decided; `frame` advances the engine.
template <class Frame>
LevelResult Drive(engine::Engine& engine, bool verbose, Frame frame,
                  game::Driver driver = game::Driver::Autopilot, game::AutopilotOptions opts = {}) {
    opts.driver = driver;
    game::LevelAutopilot pilot(opts);
    if (verbose)
        pilot.onRing = [](int ring, float t) {
            std::cout << fmt::format("ring {} passed at {:.2f} s\n", ring, t);
        };
    LevelResult r;
    frame(); // the scene takes over
    auto* level = engine::FindObjectOfType<game::LevelManager>();
    if (!level) {
        r.problem = "no LevelManager in the scene";
        return r;
    }
    pilot.Step();
    const float limit = TimeLimit(level);
    while (pilot.outcome() == game::AutopilotOutcome::Running && pilot.elapsed() < limit) {
        if (!frame()) break;
        if (engine.loadFailures() > 0) {
            r.problem = engine.lastLoadError();
            return r;
        }
        pilot.Step();
    }
    r.outcome = pilot.outcome();
    r.time = pilot.outcome() == game::AutopilotOutcome::Running ? pilot.elapsed() : pilot.outcomeTime();
    if (r.outcome == game::AutopilotOutcome::Running) r.outcome = game::AutopilotOutcome::Lost;
    r.rings = pilot.ringsPassed();
    r.ringCount = pilot.ringCount();
    return r;
}

bool SetUp(engine::Engine& engine, const AppOptions& options) {
    return SetupEngineOrReport(engine, options);
}

int LevelIndex(engine::Engine& engine, int level) {
    int index = game::BuildIndexOfLevel(level);
    if (level < 1 || !engine.sceneTable().At(index)) {
        std::cerr << "error: --level " << level << ": no such career level (1.."
                  << game::LevelOfBuildIndex(engine.sceneTable().Count() - 1) << ")\n";
        return -1;
    }
    return index;
}

void PrintOutcome(int level, const LevelResult& r) {
    std::cout << fmt::format("Level {}: {} at {:.2f} s, {}/{} rings\n", level, game::OutcomeName(r.outcome),
                             r.time, r.rings, r.ringCount);
}

int AutoplayHeadless(AppOptions o, int level) {
    engine::Engine engine;
    if (!SetUp(engine, o)) return 2;
    int index = LevelIndex(engine, level);
    if (index < 0) return 2;
    std::optional<PlayTrace> trace;
    if (!o.trace.empty() && !trace.emplace(o.trace).ok()) {
        std::cerr << "error: " << trace->error() << "\n";
        return 2;
    }
    PrepareCareerRun();
    engine.LoadScene(index);
    LevelResult r = Drive(
        engine, true,
        [&] {
            engine.Frame(kStepDt);
            if (trace) trace->AfterFrame(engine);
            return true;
        },
        autoplayDriver);
    if (!o.record.empty() && !WriteRecordedRun(o.record)) return 2;
    if (!r.problem.empty()) {
        std::cerr << "error: Level " << level << ": " << r.problem << "\n";
        return 2;
    }
    PrintOutcome(level, r);
    return r.outcome == game::AutopilotOutcome::Won ? 0 : 1;
}

// How many frames the drive took and at which quality they were drawn (nothing lowers it during an
// autoplay run).
void LogFrameRate(long frames, double seconds) {
    engine::Log::Infof(
        "autoplay: {} frames in {:.1f} s, {:.2f} frames a second at quality {}, render scale {:.0f} %",
        frames, seconds, seconds > 0 ? double(frames) / seconds : 0.0,
        engine::QualitySettings::names()[size_t(engine::QualitySettings::GetQualityLevel())],
        engine::QualitySettings::renderScale() * 100);
}

int AutoplayWindow(AppOptions o, int level) {
    const bool shots = !o.out.empty();
    RunWindow opened = OpenRunWindow(o, shots);
    auto& window = opened.window;
    auto& device = opened.device;
    const std::string& why = opened.why;
    if (!device && shots) {
        std::cerr << "error: autoplay --shots: cannot render the pictures: " << why << "\n";
        return 3;
    }
    if (!device) {
        std::cerr << "autoplay: no window (" << why << "); playing headless instead\n";
        return AutoplayHeadless(o, level);
    }
    engine::Engine engine;
    o.window = true;
    if (!SetUp(engine, o)) return 2;
    auto& renderer =
        InstallWindowMedia(engine, *window, std::move(device), std::make_unique<engine::NullAudioDevice>());
    engine::Screen::SetSize(o.width, o.height);
    int index = LevelIndex(engine, level);
    if (index < 0) return 2;
    PrepareCareerRun();
    engine.LoadScene(index);
    std::optional<ShotTaker> taker;
    if (shots) taker.emplace(renderer, o.out, 1.0f);
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    long frames = 0;
    auto frame = [&] {
        auto now = std::chrono::steady_clock::now();
        if (taker) taker->BeforeFrame(engine);
        // Pictures are taken at a fixed 60 frames per second of game time.
        engine.Frame(shots ? 1.0 / 60 : std::chrono::duration<double>(now - last).count());
        last = now;
        ++frames;
        return !engine.quitRequested();
    };
    LevelResult r = Drive(engine, true, frame, autoplayDriver);
    if (!o.record.empty() && !WriteRecordedRun(o.record)) return 2;
    LogFrameRate(frames, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    PrintOutcome(level, r);
    // Leave the popup on screen for a moment.
    for (double shown = 0; shown < 3 && frame();)
        shown += engine.time().unscaledDeltaTime;
    return r.outcome == game::AutopilotOutcome::Won ? 0 : 1;
}

// Problems of a level that has just been set up, empty when it is sound.
std::vector<std::string> CheckLevel(const game::LevelManager& level) {
    // Problems are collected and not returned at the first one, so a single check lists everything
    // wrong with the level.
    std::vector<std::string> problems;
    const auto& points = level.ringPosition;
    const int n = int(points.size());
    if (n < 2) problems.push_back(fmt::format("{} ring points; a level needs at least 2", n));
    if (n >= 1 && !level.ringsobject.empty() && level.ringsobject[0]) {
        auto* trigger = level.ringsobject[0]->GetComponentInChildren<engine::BoxCollider>(true);
        if (!trigger || !trigger->isTrigger())
            problems.push_back("ring 0 has no trigger box");
        else if (!trigger->bounds().Contains(points[0]))
            problems.push_back("the start point is not inside ring 0's trigger");
    }
    if (level.timeMode && level.leveltime <= 0)
        problems.push_back("timeMode is set but leveltime is not positive");
    // A level with both mission flags set is checked as a speed trap only.
    if (level.speedTrapMode_) {
        if (n < 3) problems.push_back("a speed trap needs at least 3 ring points");
        if (level.speedtrap_Target <= 0) problems.push_back("speedtrap_Target is not positive");
        if (level.leveltime <= 0) problems.push_back("a speed trap needs a positive leveltime");
    } else if (level.destructionMode_) {
        // Both ends are allowed: with 12 ring points, 2 and 12 pass while 1 and 13 are reported.
        if (level.destructionAmout < 2 || level.destructionAmout > n)
            problems.push_back(
                fmt::format("destructionAmout {} is outside 2..{}", level.destructionAmout, n));
        if (level.leveltime <= 0) problems.push_back("a destruction mission needs a positive leveltime");
    }
    return problems;
}

// Barriers whose limits sit on the 0/360 seam would turn forever once they reach them.
std::vector<std::string> CheckBarriers() {
    std::vector<std::string> problems;
    for (auto* barrier : engine::FindObjectsOfType<game::BarrierOpeningScript>())
        if (barrier->LimitsOnSeam())
            problems.push_back(fmt::format("barrier \"{}\": minAngel {} / maxAngel {} sit on the 0/360 seam",
                                           barrier->object().Path(), barrier->minAngel, barrier->maxAngel));
    return problems;
}

// The thresholds of a level as authored, read once it is set up.
struct Thresholds {
    float timeLimit = 0;   // s; 0 without a countdown
    float speedTarget = 0; // mph; 0 without a speed trap
};

// The values are copied out at the start because leveltime counts down during play. A clock that
// reads 59.98 s after one 0.02 s step gives a limit of 60 s.
Thresholds ReadThresholds(const game::LevelManager& level) {
    Thresholds t;
    // Read after the level's first frame: the countdown has run one step.
    if (level.timeMode) t.timeLimit = level.leveltime + kStepDt;
    if (level.speedTrapMode_) t.speedTarget = level.speedtrap_Target;
    return t;
}

// The margins by which a won run beat the thresholds (the share of the time limit left on the clock,
// the share by which the speed score passed the target), and any that fall short.
std::string CheckMargins(const Thresholds& t, const game::LevelManager& level, std::string& report) {
    std::string problems;
    // Each margin goes into the report, and only a short one into the returned text. With a 60 s
    // limit, 9 s left is 15 % and passes, while 3 s left is 5 % and falls short.
    auto check = [&](const char* what, float margin) {
        report += fmt::format(", {} margin {:.0f} %", what, margin * 100);
        if (margin < kRequiredMargin)
            problems += fmt::format("{}{} margin {:.1f} % is under {:.0f} %", problems.empty() ? "" : "; ",
                                    what, margin * 100, kRequiredMargin * 100);
    };
    // A threshold of zero means the level has no such goal; skipping it also avoids dividing by
    // zero.
    if (t.timeLimit > 0) check("time", level.leveltime / t.timeLimit);
    // A score of 108 against a target of 100 is a margin of 8 %, under the required 10 %.
    if (t.speedTarget > 0) check("speed", level.SpeedTrap_Score / t.speedTarget - 1);
    return problems;
}

} // namespace

int RunAutoplayCommand(const AppOptions& options, int level, bool window, bool stuntMode, bool thumb) {
    AppOptions o = options;
    stuntModeRun = stuntMode;
    autoplayDriver = thumb ? game::Driver::Thumb : game::Driver::Autopilot;
    // Works on the copy o, since it may fill in dataDir. The engine lives inside the function
    // called below, so it is gone before the scratch folder is deleted.
    ScratchData scratch(o);
    engine::Log::SetConsole(!o.quiet);
    return window ? AutoplayWindow(o, level) : AutoplayHeadless(o, level);
}

namespace {

// One driver's run of a loaded career level: the outcome, the level's own problems and the margins.
// Prints one line and returns whether it passed.
// The medal a won run earns against the level's medal times, and a shortfall: the autopilot must
// earn gold, the thumb driver at least bronze.
std::string CheckMedal(const game::MedalTimes* times, game::Driver driver, float seconds,
                       std::string& report) {
    if (!times) return "no row in the medal times";
    const game::Medal medal = game::MedalFor(*times, seconds);
    report += fmt::format(", {} (gold {:.1f} / silver {:.1f} / bronze {:.1f} s)", game::MedalName(medal),
                          times->gold, times->silver, times->bronze);
    const game::Medal least = driver == game::Driver::Autopilot ? game::Medal::Gold : game::Medal::Bronze;
    if (medal >= least) return "";
    return fmt::format("{} earns {}, at least {} wanted", game::DriverName(driver), game::MedalName(medal),
                       game::MedalName(least));
}

bool CheckRun(engine::Engine& engine, const std::string& name, game::Driver driver,
              const game::MedalTimes* medals) {
    bool checked = false;
    std::vector<std::string> problems;
    Thresholds thresholds;
    LevelResult r = Drive(
        engine, false,
        [&] {
            engine.Frame(kStepDt);
            if (!checked && engine.loadFailures() == 0)
                if (auto* level = engine::FindObjectOfType<game::LevelManager>()) {
                    problems = CheckLevel(*level);
                    thresholds = ReadThresholds(*level);
                    for (auto& p : CheckBarriers())
                        problems.push_back(p);
                    checked = true;
                }
            return problems.empty();
        },
        driver);
    if (engine.loadFailures() > 0 && r.problem.empty()) r.problem = engine.lastLoadError();
    std::string margins;
    if (r.outcome == game::AutopilotOutcome::Won && r.problem.empty())
        if (auto* level = engine::FindObjectOfType<game::LevelManager>()) {
            std::string shortfall = CheckMargins(thresholds, *level, margins);
            if (!shortfall.empty()) problems.push_back(shortfall);
            shortfall = CheckMedal(medals, driver, r.time, margins);
            if (!shortfall.empty()) problems.push_back(shortfall);
        }
    for (auto& p : problems)
        r.problem += (r.problem.empty() ? "" : "; ") + p;
    bool ok = r.problem.empty() && r.outcome == game::AutopilotOutcome::Won;
    std::cout << fmt::format("{:<16} {:<9} {} in {:.1f} s, {}/{} rings{}{}\n", name, game::DriverName(driver),
                             r.problem.empty() ? game::OutcomeName(r.outcome) : "FAILED", r.time, r.rings,
                             r.ringCount, margins, r.problem.empty() ? "" : ": " + r.problem);
    return ok;
}

// The perturbed runs: the thumb driver plays each career level again from a start a few centimetres
// and up to a degree off, its decisions up to two frames late, once per seed. A level whose outcome
// hangs on the last bit of a float loses some of them.
constexpr unsigned kPerturbedSeeds = 4;
constexpr float kStartShift = 0.05f; // m either way, along x and z
constexpr float kStartTurn = 1.0f;   // degrees either way
constexpr int kLateSteps = 2;        // frames a decision may come late

game::AutopilotOptions Perturbation(unsigned seed) {
    std::minstd_rand draw(seed * 7919u + 17u); // the same draws on every platform
    auto between = [&](float limit) { return limit * (float(draw() % 2001u) / 1000.0f - 1.0f); };
    game::AutopilotOptions o;
    o.startShift = {between(kStartShift), between(kStartShift)};
    o.startTurn = between(kStartTurn);
    o.thumbLate = {seed, kLateSteps};
    return o;
}

struct PerturbedRun {
    unsigned seed = 0;
    LevelResult result;
    float margin = 1e9f; // the smallest margin a won run left; 1e9 for a level without thresholds
};

// Lost before won; of two wins, the smaller margin, then the longer time.
bool Worse(const PerturbedRun& a, const PerturbedRun& b) {
    const bool aLost = a.result.outcome != game::AutopilotOutcome::Won || !a.result.problem.empty();
    const bool bLost = b.result.outcome != game::AutopilotOutcome::Won || !b.result.problem.empty();
    if (aLost != bLost) return aLost;
    if (a.margin != b.margin) return a.margin < b.margin;
    return a.result.time > b.result.time;
}

PerturbedRun RunPerturbed(engine::Engine& engine, int index, unsigned seed) {
    PerturbedRun run;
    run.seed = seed;
    PrepareCareerRun();
    engine.LoadScene(index);
    Thresholds thresholds;
    bool read = false;
    auto frame = [&] {
        engine.Frame(kStepDt);
        if (auto* level = engine::FindObjectOfType<game::LevelManager>(); level && !read) {
            thresholds = ReadThresholds(*level);
            read = true;
        }
        return true;
    };
    run.result = Drive(engine, false, frame, game::Driver::Thumb, Perturbation(seed));
    auto* level = engine::FindObjectOfType<game::LevelManager>();
    if (run.result.outcome != game::AutopilotOutcome::Won || !level) return run;
    if (thresholds.timeLimit > 0) run.margin = std::min(run.margin, level->leveltime / thresholds.timeLimit);
    if (thresholds.speedTarget > 0)
        run.margin = std::min(run.margin, level->SpeedTrap_Score / thresholds.speedTarget - 1);
    return run;
}

std::string Describe(const PerturbedRun& run) {
    const game::AutopilotOptions p = Perturbation(run.seed);
    const LevelResult& r = run.result;
    std::string text = fmt::format("{} in {:.1f} s, {}/{} rings", game::OutcomeName(r.outcome), r.time,
                                   r.rings, r.ringCount);
    if (run.margin < 1e9f) text += fmt::format(", margin {:.0f} %", run.margin * 100);
    if (!r.problem.empty()) text += ": " + r.problem;
    return text + fmt::format(" (seed {}: start {:+.3f} {:+.3f} m, {:+.2f} deg)", run.seed, p.startShift.x,
                              p.startShift.y, p.startTurn);
}

// The thumb driver under every perturbation; one line with the worst run. Fails when any is lost.
bool CheckPerturbedRuns(engine::Engine& engine, int index, const std::string& name) {
    std::optional<PerturbedRun> worst;
    unsigned lost = 0;
    for (unsigned seed = 1; seed <= kPerturbedSeeds; ++seed) {
        PerturbedRun run = RunPerturbed(engine, index, seed);
        if (run.result.outcome != game::AutopilotOutcome::Won || !run.result.problem.empty()) ++lost;
        if (!worst || Worse(run, *worst)) worst = run;
    }
    if (lost == 0)
        std::cout << fmt::format("{:<16} {:<9} worst of {}: {}\n", name, "perturbed", kPerturbedSeeds,
                                 Describe(*worst));
    else
        std::cout << fmt::format(
            "{:<16} {:<9} FAILED: the thumb driver lost {} of {} perturbed runs; worst {}\n", name,
            "perturbed", lost, kPerturbedSeeds, Describe(*worst));
    return lost == 0;
}

// Options every command takes that a `levels` command has no use for: refused, not ignored.
struct UnusedOption {
    const char* name;
    std::string AppOptions::*value;
};

bool RefuseUnused(const AppOptions& o, const char* command, std::initializer_list<UnusedOption> unused) {
    for (auto& option : unused)
        if (!(o.*option.value).empty()) {
            std::cerr << "error: " << option.name << ": `" << command << "` does not use it\n";
            return false;
        }
    return true;
}

std::string AssetsFolder(const AppOptions& o) {
    return o.assetsDir.empty() ? engine::Resources::AssetsRoot() : o.assetsDir;
}

std::string ContentTablePath(const AppOptions& o) {
    return AssetsFolder(o) + "/scenes/career-content.json";
}

// A career level's scene file against its row of the content table; prints one line.
bool CheckContent(const std::string& assets, const engine::SceneEntry& scene,
                  const game::LevelContentTable& table, const std::string& tableFile) {
    std::vector<std::string> missing;
    if (const game::LevelContent* row = table.Find(scene.name)) {
        try {
            missing =
                game::MissingContent(engine::SceneFile::ReadDocument(engine::ScenePath(assets, scene)), *row);
        } catch (const std::exception& e) {
            missing.push_back(e.what());
        }
    } else {
        missing.push_back("no row in " + tableFile);
    }
    std::string problems;
    for (auto& m : missing)
        problems += (problems.empty() ? "" : "; ") + m;
    std::cout << fmt::format("{:<16} {:<9} {}\n", scene.name, "content",
                             missing.empty() ? "holds" : "FAILED: " + problems);
    return missing.empty();
}

// The rows of the content table that name no scene of the scene table.
int CheckTableRows(engine::Engine& engine, const game::LevelContentTable& table,
                   const std::string& tableFile) {
    int unknown = 0;
    for (auto& row : table.rows())
        if (engine.sceneTable().IndexOf(row.level) < game::kFirstLevelBuildIndex) {
            std::cout << fmt::format("{:<16} {:<9} FAILED: {} has a row for it, but it is no career level\n",
                                     row.level, "content", tableFile);
            ++unknown;
        }
    return unknown;
}

} // namespace

int RunLevelsCheckCommand(const AppOptions& options, bool perturbed) {
    AppOptions o = options;
    if (!RefuseUnused(o, "levels check", {{"--promo-url", &AppOptions::promoUrl}})) return 2;
    ScratchData scratch(o);
    engine::Log::SetConsole(false);
    engine::Engine engine;
    if (!SetUp(engine, o)) return 2;
    const std::string tableFile = ContentTablePath(o);
    game::LevelContentTable table;
    try {
        table = game::LevelContentTable::Read(tableFile);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 2;
    }
    game::MedalTable medals;
    try {
        medals = game::MedalTable::Read(AssetsFolder(o) + "/scenes/career-medals.json");
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 2;
    }
    int first = 0, count = engine.sceneTable().Count();
    if (!o.scene.empty()) {
        std::string error;
        first = ResolveScene(engine, o.scene, error);
        if (first < 0) {
            std::cerr << "error: " << error << "\n";
            return 2;
        }
        count = first + 1;
    }
    int failures = o.scene.empty() ? CheckTableRows(engine, table, tableFile) : 0;
    for (int index = first; index < count; ++index) {
        const std::string& name = engine.sceneTable().At(index)->name;
        PrepareCareerRun();
        engine.LoadScene(index);
        if (index < game::kFirstLevelBuildIndex) {
            engine.Frame(kStepDt);
            bool ok = engine.loadFailures() == 0;
            std::string problem = ok ? "" : engine.lastLoadError();
            for (auto& p : CheckBarriers())
                problem += (problem.empty() ? "" : "; ") + p;
            ok = problem.empty();
            std::cout << fmt::format("{:<16} {}\n", name, ok ? "loads" : "FAILED: " + problem);
            if (!ok) ++failures;
            continue;
        }
        // Every career level holds its content and is won by both drivers, each on a fresh load.
        bool ok = CheckContent(AssetsFolder(o), *engine.sceneTable().At(index), table, tableFile);
        ok = CheckRun(engine, name, game::Driver::Autopilot, medals.Find(name)) && ok;
        PrepareCareerRun();
        engine.LoadScene(index);
        ok = CheckRun(engine, name, game::Driver::Thumb, medals.Find(name)) && ok;
        if (perturbed) ok = CheckPerturbedRuns(engine, index, name) && ok;
        if (!ok) ++failures;
    }
    const int checked = count - first;
    std::cout << (failures ? fmt::format("{} of {} scenes failed\n", failures, checked)
                           : fmt::format("all {} scenes passed\n", checked));
    return failures ? 1 : 0;
}

int RunLevelAuthoringCommand(const AppOptions& options, const std::string& operation) {
    try {
        game::AuthoringOperation op = game::ParseAuthoringOperation(operation);
        engine::Engine engine;
        AppOptions o = options;
        if (!RefuseUnused(o, "levels author",
                          {{"--platform", &AppOptions::platform},
                           {"--promo-url", &AppOptions::promoUrl},
                           {"--sdk-config", &AppOptions::sdkConfig}}))
            return 2;
        ScratchData scratch(o);
        if (!SetUp(engine, o)) return 2;
        std::string error;
        int index = ResolveScene(engine, o.scene.empty() ? std::string("?") : o.scene, error);
        if (o.scene.empty()) error = "--scene: give the level to author (a name or build index)";
        if (index < 0 || o.scene.empty()) {
            std::cerr << "error: " << error << "\n";
            return 2;
        }
        std::string file = engine::ScenePath(AssetsFolder(o), *engine.sceneTable().At(index));
        std::string done = game::RunAuthoring(file, op); // names the file itself when it fails
        std::cout << file << ": " << done << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 2;
    }
}

} // namespace app
