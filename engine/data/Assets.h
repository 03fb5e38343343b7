#pragma once
// The assets of this run: one source (a folder or a packed archive) in use at a time. Callers keep
// building asset paths as "<Root()>/<name>" and read them with ReadAsset, which takes a path under
// the root from the source and any other path from the disk (a test's fixture, --sdk-config FILE).
#include "engine/data/AssetSource.h"

#include <string>

namespace engine {

class Assets {
public:
    // Uses the folder or archive at `path` from now on. A folder run from the build tree also gets
    // the files the build adds to the packed archive (the fonts) for names the folder lacks.
    // Throws AssetSourceError for an archive that cannot be read.
    static void Use(const std::string& path);
    static const std::string& Root();
    static const AssetSource& Source();

    // The assets a run uses when none are named: the installed archive that belongs to this
    // executable (<prefix>/share/games/stunt-rings/assets.zip beside <prefix>/games/, or the app
    // package's assets.zip on a phone); for a program run from its build folder, the checkout's
    // assets folder. Throws AssetSourceError naming where it looked when there is none.
    static std::string DefaultLocation();
    // True for a program that runs from the folder it was built in (tests, the developer's game).
    static bool RunFromBuildTree();
};

FileRead ReadAsset(const std::string& path, std::size_t maxBytes = kMaxAssetFileBytes);
bool AssetExists(const std::string& path);

} // namespace engine
