#pragma once
// Shared machinery of the stand-in clients for the running engine: configuration, event log and the
// main-thread clock. Created on first use and hooked into the frame; a new Engine starts afresh.
#include "sdk/core/EventLog.h"
#include "sdk/core/Scheduler.h"
#include "sdk/core/SdkConfig.h"

#include <string>

namespace sdk {

class Runtime {
public:
    Runtime();
    // The runtime of engine::Engine::Current(); makes it (reading the configuration file) if needed.
    static Runtime& Get();

    SdkConfig& config() { return config_; }
    EventLog& log() { return log_; }
    Scheduler& scheduler() { return scheduler_; }

    // Replaces the configuration (tests, tools); the event log moves to the new file name.
    void Configure(SdkConfig config);
    // Path of the configuration file read at start-up: <assets>/settings/sdk-standins.json.
    static std::string ConfigPath();
    // Overrides where the next runtimes read their configuration (tests); "" restores the default.
    static void SetConfigPath(std::string path);
    // Folder of the event log when its file name is relative: the game's data folder.
    static std::string DataFolder();

private:
    void OpenLogFor(const SdkConfig& config);

    SdkConfig config_;
    EventLog log_;
    Scheduler scheduler_;
};

// Per-engine state of one client, made on first use.
template <class T> T& State();

} // namespace sdk

#include "engine/core/Engine.h"

namespace sdk {
template <class T> T& State() {
    Runtime::Get();
    auto& engine = engine::Engine::Current();
    if (auto* s = engine.Service<T>()) return *s;
    return engine.SetService(std::make_unique<T>());
}
} // namespace sdk
