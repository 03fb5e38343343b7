/*
 * Prepares an engine from the command's options. SetupEngine does the work in a fixed order and
 * throws on bad options, while SetupEngineOrReport turns the exception into a message and false.
 * ScratchData, when used, must be built before that, because it fills in the data folder that
 * SetupEngine reads. ResolveScene needs the scene table, so it comes after.
 */
#include "setup/AppSetup.h"

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/data/Assets.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/platform/Platform.h"
#include "engine/render/QualitySettings.h"
#include "engine/store/ProgressStoreSystem.h"
#include "engine/ui/SaveFailureNotice.h"
#include "game/common/StoredKeys.h"
#include "sdk/core/Runtime.h"
#include "setup/PromoServer.h"
#include "setup/TypeRegistration.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace app {

namespace {
// The stand-in clients' settings from another file; a missing or bad file stops the run.
void UseSdkConfig(const std::string& file) {
    // Set even when empty, which clears an override left by an earlier set-up in the same process.
    sdk::Runtime::SetConfigPath(file);
    if (file.empty()) return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw std::runtime_error("--sdk-config " + file + ": no such file");
    std::vector<std::string> errors;
    // The result is dropped: this load only checks the file, and the runtime reads it again when
    // first used. Only the first problem is put in the exception.
    sdk::SdkConfig::LoadFile(file, errors);
    if (!errors.empty()) throw std::runtime_error("--sdk-config " + errors.front());
}
} // namespace
ScratchData::ScratchData(AppOptions& o) {
    if (!o.dataDir.empty()) return;
    auto base = std::filesystem::temp_directory_path() / "stunt-rings-levels";
    std::filesystem::create_directories(base);
    std::string pattern = (base / "run-XXXXXX").string();
    // mkdtemp replaces the six X characters in place with a unique suffix and creates the folder,
    // so it needs a writable buffer.
    if (char* made = mkdtemp(pattern.data())) {
        folder_ = made;
        o.dataDir = folder_;
    }
}

ScratchData::~ScratchData() {
    std::error_code ec;
    // folder_ is empty when the options named a folder, so the caller's own data is not removed.
    // The error code keeps a failed removal from throwing out of the destructor.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

namespace {
// The quality the player chose last time, from the start (the settings panel changes it later).
void ApplyStoredQuality() {
    engine::QualitySettings::SetQualityLevel(game::ReadPref(game::keys::Quality));
}
} // namespace

void LogStoredQuality() {
    int level = engine::QualitySettings::GetQualityLevel();
    engine::Log::Infof("quality: {} (level {})", engine::QualitySettings::names()[size_t(level)], level);
}

// The order matters: the scene table is read from the assets root set first, and the progress
// store takes its folder from the platform installed just before it. The stored quality is applied
// only once that store is in place.
void SetupEngine(engine::Engine& engine, const AppOptions& options) {
    engine::Resources::SetAssetsRoot(options.assetsDir.empty() ? engine::Assets::DefaultLocation()
                                                               : options.assetsDir);
    const std::string& assets = engine::Resources::AssetsRoot();
    UseSdkConfig(options.sdkConfig);
    RegisterAllTypes();
    std::string promoError;
    if (!options.promoUrl.empty() && !SetPromoServer(options.promoUrl, promoError))
        throw std::runtime_error(promoError);
    engine::PlatformOptions platform;
    if (!options.dataDir.empty()) platform.dataDir = options.dataDir;
    if (!options.platform.empty()) platform.platform = options.platform;
    engine::Platform& p = engine::InstallPlatform(engine, platform);
    engine::InstallProgressStore(engine, p.dataFolder().string());
    ApplyStoredQuality();
    engine.AddSystem(std::make_unique<engine::SaveFailureNotice>(engine));
    InstallSystems(engine, options);
    engine::InstallSceneTable(engine, assets);
}

bool SetupEngineOrReport(engine::Engine& engine, const AppOptions& options) {
    try {
        SetupEngine(engine, options);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return false;
    }
    return true;
}

int ResolveScene(engine::Engine& engine, const std::string& scene, std::string& error) {
    if (scene.empty()) return 0;
    int index = -1;
    // Text that parses as an integer is treated as a build index and is not tried as a name. With
    // 12 scenes, "12" fails and the message gives the range 0..11.
    if (engine::ParseInt(scene, index)) {
        if (!engine.sceneTable().At(index)) {
            error = "--scene " + scene + ": no scene with that build index (0.." +
                    std::to_string(engine.sceneTable().Count() - 1) + ")";
            return -1;
        }
        return index;
    }
    index = engine.sceneTable().IndexOf(scene);
    if (index < 0) {
        error = "--scene \"" + scene + "\": not in the scene table; known scenes:";
        for (auto& e : engine.sceneTable().entries())
            error += " \"" + e.name + "\"";
    }
    return index;
}

} // namespace app
