/*
 * Gives a test its own engine and temporary folder, and applies the given settings to the shared
 * runtime. A test builds an Env, advances time with Frames or Seconds, and reads back what the
 * clients did through Events or EventNames, which parse the log file again on every call.
 */
#pragma once
// A fresh engine with a data folder, a progress store and the stand-in clients configured for the
// test, and helpers to read back the stand-ins' event log.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/ProgressStoreSystem.h"
#include "sdk/core/Runtime.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace sdktest {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stunt-sdk-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer; the
        // finished name is then in the pattern.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Quick clients: the tests wait in frames of 0.02 s.
inline sdk::SdkConfig FastConfig() {
    sdk::SdkConfig c;
    // Tests wait slightly longer than these delays, for example 0.2 s for this one and 0.3 s for a
    // load. Raising a value here can make those waits too short.
    c.ads.initDelay = 0.1;
    c.ads.loadLatency = 0.2;
    c.ads.showSeconds = 1.0;
    c.analytics.dependencyDelay = 0;
    c.analytics.tokenAfter = -1;
    c.social.initDelay = 0.1;
    c.attribution.conversionDelay = 0.1;
    return c;
}

class Env {
public:
    static constexpr double kFrame = 0.02;

    explicit Env(sdk::SdkConfig config = FastConfig()) {
        engine::Log::SetConsole(false);
        engine_.SetService(
            std::make_unique<engine::Platform>(dir_.path(), engine::PlatformIdentity::Android, "1.2.3"));
        engine::InstallProgressStore(engine_, dir_.path().string());
        sdk::Runtime::Get().Configure(std::move(config));
    }
    ~Env() { engine::Log::SetConsole(true); }

    engine::Engine& engine() { return engine_; }
    const engine::LogCapture& log() const { return log_; }
    const std::filesystem::path& dir() const { return dir_.path(); }

    void Frames(int n) { engine_.RunFrames(n, kFrame); }
    // Rounds to the nearest frame, so a quotient just under a whole number does not lose one: 0.3
    // s gives 15 frames.
    void Seconds(double s) { Frames(int(std::lround(s / kFrame))); }

    // Every line of the event log, or those whose "event" is `event`.
    std::vector<nlohmann::json> Events(const std::string& event = "") const {
        auto all = sdk::EventLog::ReadFile(sdk::Runtime::Get().log().path());
        if (event.empty()) return all;
        std::vector<nlohmann::json> out;
        for (auto& e : all)
            if (e.value("event", "") == event) out.push_back(e);
        return out;
    }
    std::vector<std::string> EventNames(const std::string& client = "") const {
        std::vector<std::string> out;
        for (auto& e : Events())
            if (client.empty() || e.value("client", "") == client) out.push_back(e.value("event", ""));
        return out;
    }

private:
    // Declared first so that it is destroyed last: the engine and log capture go before the folder
    // is deleted.
    TempDir dir_;
    engine::Engine engine_;
    engine::LogCapture log_;
};

} // namespace sdktest
