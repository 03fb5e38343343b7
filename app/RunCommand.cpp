/*
 * Plays a scene without a window for a set number of frames, each of the same time step. The
 * script and the trace file are opened before the engine is set up, so a bad one ends the run
 * early. In each frame the script acts first, then the engine steps, then the trace looks at the
 * result. The exit status is 2 when the run cannot start or a scene fails to load, 1 when a script
 * line fails and 3 when progress stays unsaved.
 */
#include "app/RunCommand.h"

#include "devtools/PlayTrace.h"
#include "devtools/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/store/ProgressStore.h"

#include <algorithm>
#include <iostream>
#include <optional>

namespace app {

namespace {
// 3 when changes of the run could not be saved (the store says how many when it closes), else 0.
int UnsavedProgressStatus(engine::Engine& engine) {
    auto* store = engine.Service<engine::ProgressStore>();
    if (!store) return 0;
    // Commit comes first, so that what is still pending afterwards is what could not be saved.
    store->Commit();
    return store->pendingChanges() > 0 ? 3 : 0;
}

// A headless run on a data folder that another running copy of the game holds would save nothing:
// it is refused (the store has said so in the log).
bool DataFolderInUse(engine::Engine& engine) {
    auto* store = engine.Service<engine::ProgressStore>();
    if (!store || !store->inUseElsewhere()) return false;
    std::cerr << "error: the data folder " << store->file().parent_path().string()
              << " is in use by another running copy of the game; this run would save nothing\n";
    return true;
}
} // namespace

int RunHeadlessCommand(const AppOptions& given) {
    AppOptions options = given;
    // A script named by the caller wins over the demo's own, and then the frame count is left
    // alone too.
    if (options.demo && options.script.empty()) {
        options.script = (options.assetsDir.empty() ? engine::Resources::AssetsRoot() : options.assetsDir) +
                         "/demo/headless-demo.txt";
        // A minimum, not a fixed length: 600 frames become 3400, while 5000 stay 5000.
        options.frames = std::max(options.frames, 3400);
    }
    // The demo plays a first launch, so it never touches the player's own progress.
    std::optional<ScratchData> scratch;
    // Declared ahead of the engine, so it is destroyed after it.
    if (options.demo) scratch.emplace(options);
    std::optional<ScriptRunner> script;
    if (!options.script.empty()) {
        try {
            script.emplace(ScriptRunner::FromFile(options.script));
        } catch (const ScriptError& e) {
            std::cerr << "error: " << e.what() << "\n";
            return 2;
        }
    }
    std::optional<PlayTrace> trace;
    if (!options.trace.empty() && !trace.emplace(options.trace).ok()) {
        std::cerr << "error: " << trace->error() << "\n";
        return 2;
    }
    engine::Engine engine;
    // The store is looked up as a service of the engine, so this check has to follow the setup.
    if (!SetupEngineOrReport(engine, options) || DataFolderInUse(engine)) return 2;
    std::string error;
    int index = ResolveScene(engine, options.scene, error);
    if (index < 0) {
        std::cerr << "error: " << error << "\n";
        return 2;
    }
    engine::Log::Infof("run: scene {} \"{}\", {} frames of {} s", index, engine.sceneTable().At(index)->name,
                       options.frames, options.frameDt);
    engine.LoadScene(index);
    double elapsed = 0;
    for (int frame = 0; frame < options.frames; ++frame) {
        if (script && !script->RunDue(engine, frame, elapsed, std::cout)) {
            std::cerr << "error: " << script->failure() << "\n";
            return 1;
        }
        // Tested between the script and the frame: a script line that quits ends the run without
        // one more step.
        if ((script && script->quitRequested()) || engine.quitRequested()) break;
        engine.Frame(options.frameDt);
        elapsed += options.frameDt;
        if (engine.loadFailures() > 0) {
            std::cerr << "error: " << engine.lastLoadError() << "\n";
            return 2;
        }
        if (trace) trace->AfterFrame(engine);
    }
    // The loop hands the script frames 0 to frames - 1. With 100 frames it stops at 99, and this
    // call with 100 gives lines due right at the end their turn.
    if (script && !script->quitRequested() && !script->RunDue(engine, options.frames, elapsed, std::cout)) {
        std::cerr << "error: " << script->failure() << "\n";
        return 1;
    }
    // Lines left over only cause a warning; the exit status does not change.
    if (script && !script->finished() && !script->quitRequested()) {
        const auto& next = script->lines()[script->lines().size() - 1];
        std::cerr << "warning: the run ended before every script line was due (last: line " << next.lineNumber
                  << ")\n";
    }
    engine::Log::Infof("run: ended after {} frames in scene \"{}\"", engine.time().frameCount,
                       engine.activeScene().name());
    return UnsavedProgressStatus(engine);
}

} // namespace app
