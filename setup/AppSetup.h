#pragma once
// What every command of the executable, garage-stats and the tests share: the options of a run
// and the engine set-up.
#include "engine/core/Engine.h"

#include <string>

namespace app {

struct AppOptions {
    std::string dataDir;         // --data-dir; empty = the platform's data folder
    std::string platform;        // --platform android|ios|other; empty = this machine's
    std::string scene;           // --scene NAME|INDEX; empty = build index 0
    std::string assetsDir;       // --assets; empty = the built-in assets folder
    int frames = 600;            // --frames
    double frameDt = 1.0 / 60.0; // --frame-dt
    int drawLast = 0;            // screenshot --draw-last: frames drawn at full size (0: all)
    std::string script;          // --script FILE
    bool headless = false;
    bool window = false;
    int width = 1280, height = 720;
    std::string out; // --out for screenshots
    bool quiet = false;
    bool demo = false;       // `play` without a display: run the headless demo script
    std::string sdkConfig;   // --sdk-config FILE; empty = <assets>/settings/sdk-standins.json
    std::string promoUrl;    // --promo-url: the cross-promotion server; empty = the settings asset's
    std::string gl = "core"; // --gl es|core: OpenGL ES 3.0 (as phones) or desktop OpenGL 3.3 core
    std::string trace;       // --trace FILE: the player's car and next ring, a few lines a second
    std::string record;      // autoplay --record FILE: the run of the player's car as a run file
};

// A data folder of its own for a run that must not touch the player's progress: a fresh temporary
// folder, removed afterwards, unless the options name one.
class ScratchData {
public:
    explicit ScratchData(AppOptions& o);
    ~ScratchData();
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

private:
    std::string folder_;
};

// Registers every component type, installs the data folder, platform identity, progress store and
// scene table. Throws std::runtime_error with a clear message on bad options or a bad scene table.
void SetupEngine(engine::Engine& engine, const AppOptions& options);
// The quality the run starts at (the stored one, applied by SetupEngine): logged by the commands that
// play, once their options and scene are accepted, just before the first scene loads.
void LogStoredQuality();
// SetupEngine that prints the problem ("error: ...") to standard error and returns false instead.
bool SetupEngineOrReport(engine::Engine& engine, const AppOptions& options);
// Every component type of every library, once.
void RegisterAllTypes();
// Build index for --scene (a name from the table or a number); -1 with a message when unknown.
int ResolveScene(engine::Engine& engine, const std::string& scene, std::string& error);

} // namespace app
