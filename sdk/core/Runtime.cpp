/*
 * Keeps one Runtime per engine, stored as an engine service. The first Get makes it, adds the
 * system that advances its scheduler each frame, and loads the configuration, which in turn
 * decides where the event log goes. The log takes its timestamps from the same scheduler clock.
 */
#include "sdk/core/Runtime.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/platform/Platform.h"

#include <filesystem>

namespace sdk {
namespace {

// Static, so an override outlives the engine and applies to later runtimes until it is replaced.
std::string& ConfigOverride() {
    static std::string path;
    return path;
}

// Runs the stand-ins' timed work at the start of every frame, on real time.
class SdkSystem : public engine::EngineSystem {
public:
    void BeginFrame() override {
        auto& engine = engine::Engine::Current();
        if (auto* runtime = engine.Service<Runtime>())
            runtime->scheduler().Advance(engine.time().unscaledDeltaTime);
    }
};

} // namespace

Runtime::Runtime() {
    // Captures this, so the Runtime must not be moved or copied once built.
    log_.clock = [this] { return scheduler_.now(); };
}

Runtime& Runtime::Get() {
    auto& engine = engine::Engine::Current();
    if (auto* r = engine.Service<Runtime>()) return *r;
    // Registered before it is configured, so a nested Get would find this one instead of making a
    // second.
    Runtime& r = engine.SetService(std::make_unique<Runtime>());
    engine.AddSystem(std::make_unique<SdkSystem>());
    std::vector<std::string> errors;
    r.Configure(SdkConfig::LoadFile(ConfigPath(), errors));
    for (auto& e : errors)
        engine::Log::Errorf("sdk configuration: {} (the built-in settings stand for it)", e);
    return r;
}

void Runtime::Configure(SdkConfig config) {
    config_ = std::move(config);
    OpenLogFor(config_);
}

void Runtime::OpenLogFor(const SdkConfig& config) {
    std::filesystem::path file(config.eventLogFile);
    if (file.is_relative()) file = std::filesystem::path(DataFolder()) / file;
    // An unchanged path is not set again, so reconfiguring with the same file name leaves the log
    // as it is.
    if (file.string() != log_.path()) log_.SetPath(file.string());
}

std::string Runtime::ConfigPath() {
    if (!ConfigOverride().empty()) return ConfigOverride();
    return (std::filesystem::path(engine::Resources::AssetsRoot()) / "settings" / "sdk-standins.json")
        .string();
}

void Runtime::SetConfigPath(std::string path) {
    ConfigOverride() = std::move(path);
}

std::string Runtime::DataFolder() {
    return engine::Platform::dataPath();
}

} // namespace sdk
