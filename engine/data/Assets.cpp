/*
 * Holds one process-wide pair of asset sources and answers reads by path. The pair is opened on
 * first use from the default location and can be replaced through Assets::Use; the second source
 * exists only for some folder setups. ReadAsset and AssetExists turn a path under the root into an
 * asset name and ask the main source, then the supplement. Other paths go to the file system, and
 * ReadAsset tries a missing one as a path into a zip archive.
 */
#include "engine/data/Assets.h"

#include "engine/data/ArchiveAssets.h"
#include "engine/data/FolderAssets.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* kArchiveName = "assets.zip";
constexpr const char* kInstalledArchive = "../share/games/stunt-rings/assets.zip";

struct Mounted {
    std::unique_ptr<AssetSource> main;
    std::unique_ptr<AssetSource> supplement; // the build's own additions, for a folder in the build tree
};

// A null result means no supplement: it needs a folder as main source, a program running from the
// build tree and an existing additions directory.
std::unique_ptr<AssetSource> OpenBuildAdditions(const AssetSource& main) {
    if (!dynamic_cast<const FolderAssets*>(&main) || !Assets::RunFromBuildTree()) return nullptr;
    std::error_code ec;
    if (!fs::is_directory(STUNT_BUILD_ASSET_ADDITIONS, ec)) return nullptr;
    return std::make_unique<FolderAssets>(STUNT_BUILD_ASSET_ADDITIONS);
}

Mounted Mount(const std::string& path) {
    Mounted m;
    m.main = OpenAssetSource(path);
    m.supplement = OpenBuildAdditions(*m.main);
    return m;
}

Mounted& Current() {
    static Mounted mounted = [] {
        std::string path;
        try {
            path = Assets::DefaultLocation();
        } catch (const AssetSourceError&) {
            path = kArchiveName; // reads then say what is missing
        }
        return Mount(path);
    }();
    return mounted;
}

// The asset name of a path under the root, or false for a path elsewhere.
bool NameUnder(const std::string& path, std::string& name) {
    const std::string& root = Assets::Root();
    // The character after the root must be a slash. With root "assets", "assets/a/../b.json" gives
    // "b.json", while "assets2/b.json" and "assets/" are refused.
    if (path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 || path[root.size()] != '/')
        return false;
    name = fs::path(path.substr(root.size() + 1)).lexically_normal().generic_string();
    return true;
}

// A path into an archive other than the one in use ("<file>.zip/<name>", an --assets archive named
// before it is in use): read from that archive. False when no part of the path is such an archive.
bool ReadFromArchiveOnPath(const std::string& path, std::size_t maxBytes, FileRead& read) {
    std::error_code ec;
    // Climbs from the innermost parent: "x/p.zip/s/a.json" tries "x/p.zip/s", then "x/p.zip", and
    // reads "s/a.json" from it. The archive is opened anew on each call.
    for (fs::path file = fs::path(path).parent_path(); file.has_relative_path(); file = file.parent_path()) {
        if (file.extension() != ".zip" || !fs::is_regular_file(file, ec)) continue;
        try {
            std::string name = fs::path(path).lexically_relative(file).generic_string();
            read = ArchiveAssets(file.string()).Read(name, maxBytes);
        } catch (const AssetSourceError& e) {
            read = FileRead{FileReadStatus::Unreadable, {}, e.what(), path + ": " + e.what()};
        }
        return true;
    }
    return false;
}

std::string BasePath() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string text = base;
    SDL_free(base);
    return text;
}
} // namespace

void Assets::Use(const std::string& path) {
    // Mount runs before the assignment, so if it throws the present pair stays. On success the old
    // sources are destroyed, and references obtained from Source() must not be used any more.
    Current() = Mount(path);
}

const std::string& Assets::Root() {
    return Current().main->Where();
}

const AssetSource& Assets::Source() {
    return *Current().main;
}

bool Assets::RunFromBuildTree() {
    std::error_code ec;
    fs::path base = fs::weakly_canonical(BasePath(), ec);
    fs::path build = fs::weakly_canonical(STUNT_BUILD_TREE, ec);
    if (base.empty() || build.empty()) return false;
    // Compares whole path components: /w/build/bin lies in /w/build, /w/build2 does not.
    auto [b, p] = std::mismatch(build.begin(), build.end(), base.begin(), base.end());
    return b == build.end();
}

std::string Assets::DefaultLocation() {
#ifdef __ANDROID__
    return kArchiveName; // SDL reads it from the app package's assets
#else
    std::string base = BasePath();
    std::error_code ec;
    std::string installed = (fs::path(base) / kInstalledArchive).lexically_normal().string();
    // An empty base would leave the path relative to the working directory, so it is not accepted
    // as installed.
    if (!base.empty() && fs::is_regular_file(installed, ec)) return installed;
    if (RunFromBuildTree()) return STUNT_ASSETS_DEFAULT;
    throw AssetSourceError("no assets for this game: " + installed +
                           " is missing (reinstall the game, or name an assets folder with --assets DIR)");
#endif
}

FileRead ReadAsset(const std::string& path, std::size_t maxBytes) {
    std::string name;
    if (!NameUnder(path, name)) {
        FileRead read = ReadWholeFile(path, maxBytes);
        if (read.status == FileReadStatus::Missing) ReadFromArchiveOnPath(path, maxBytes, read);
        return read;
    }
    Mounted& m = Current();
    FileRead read = m.main->Read(name, maxBytes);
    // Only Missing falls through, so a main file that is too large or unreadable is reported, not
    // masked.
    if (read.status == FileReadStatus::Missing && m.supplement && m.supplement->Contains(name))
        return m.supplement->Read(name, maxBytes);
    return read;
}

bool AssetExists(const std::string& path) {
    std::string name;
    if (!NameUnder(path, name)) {
        std::error_code ec;
        return fs::is_regular_file(path, ec);
    }
    Mounted& m = Current();
    // A file only the supplement holds counts as existing, since ReadAsset would deliver it.
    return m.main->Contains(name) || (m.supplement && m.supplement->Contains(name));
}

} // namespace engine
