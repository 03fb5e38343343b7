/*
 * Answers questions about the machine from the installed Platform service, or from build defaults
 * without one. InstallPlatform makes that service from the command-line options. The statics look
 * it up afresh on each call, so their answers can change once it is installed.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Engine.h"
#include "engine/platform/DataFolder.h"

#ifndef STUNT_VERSION_TEXT
#error "STUNT_VERSION_TEXT must be defined by the build"
#endif

namespace engine {
namespace {
const Platform* Installed() {
    auto* engine = Engine::TryCurrent();
    return engine ? engine->Service<Platform>() : nullptr;
}
} // namespace

Platform::Platform(std::filesystem::path dataFolder, PlatformIdentity identity, std::string versionText)
    : dataFolder_(std::move(dataFolder)), identity_(identity), versionText_(std::move(versionText)) {}

std::string Platform::dataPath() {
    if (auto* p = Installed()) return p->dataFolder().string();
    return DataFolder::Default().string();
}

PlatformIdentity Platform::platform() {
    auto* p = Installed();
    return p ? p->identity() : BuildPlatformIdentity();
}

std::string Platform::version() {
    auto* p = Installed();
    return p ? p->versionText() : std::string(BuildVersion());
}

std::string_view Platform::BuildVersion() {
    return STUNT_VERSION_TEXT;
}

Platform& InstallPlatform(Engine& engine, const PlatformOptions& options) {
    // Both values are settled before SetService, so a bad option throws without installing
    // anything, though the folder step has already run when the platform name is refused.
    auto folder = DataFolder::Ensure(DataFolder::Resolve(options.dataDir));
    auto identity = options.platform ? ParsePlatformIdentity(*options.platform) : BuildPlatformIdentity();
    return engine.SetService(std::make_unique<Platform>(std::move(folder), identity));
}

} // namespace engine
