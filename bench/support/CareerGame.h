#pragma once
// The whole game set up as `run` sets it up, on a data folder of the benchmark's own, in career mode.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "setup/AppSetup.h"

#include <filesystem>

struct CareerGame {
    explicit CareerGame(const char* dataFolderName) {
        engine::Log::SetConsole(false);
        auto dir = std::filesystem::temp_directory_path() / dataFolderName;
        std::filesystem::create_directories(dir);
        app::AppOptions o;
        o.assetsDir = STUNT_ASSETS;
        o.dataDir = dir.string();
        app::SetupEngine(engine, o);
        engine::PlayerPrefs::SetString("Mode", "Career");
    }
    engine::Engine engine;
};
