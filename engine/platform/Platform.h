#pragma once
// What the game knows about the machine it runs on: the data folder, the platform identity and the
// application's version text. One Platform is installed as an engine service at start-up; game code
// reads it through the statics, which fall back to the build's defaults when none is installed.
#include "engine/platform/PlatformIdentity.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Engine;

class Platform {
public:
    Platform(std::filesystem::path dataFolder, PlatformIdentity identity,
             std::string versionText = std::string(BuildVersion()));

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    PlatformIdentity identity() const { return identity_; }
    const std::string& versionText() const { return versionText_; }

    // The installed service's values, or without one: the default data folder (not created),
    // the build's platform and the build's version.
    static std::string dataPath();
    static PlatformIdentity platform();
    static std::string version();

    // The version text this build was made with.
    static std::string_view BuildVersion();

private:
    std::filesystem::path dataFolder_;
    PlatformIdentity identity_;
    std::string versionText_;
};

// The command-line choices that shape the Platform (absent = the default).
struct PlatformOptions {
    std::optional<std::string> dataDir;  // --data-dir
    std::optional<std::string> platform; // --platform
};

// Resolves and creates the data folder, reads the platform override and installs the service.
// Throws DataFolderError or PlatformIdentityError with a message naming the bad value.
Platform& InstallPlatform(Engine& engine, const PlatformOptions& options);

} // namespace engine
