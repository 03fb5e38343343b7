/*
 * Finds resources by name and remembers what it loaded, so a repeated request returns the same
 * shared asset or the same template tree. Prefabs are built by SceneFile into a private template
 * scene and copied from there, while other types go through the loader registered for their C++
 * type. All state sits in one function-local object, and changing the root empties the caches.
 * Building a prefab can call LoadPrefab again for the prefabs it places, so that path must stay
 * re-entrant.
 */
#include "engine/data/Resources.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/LoadContext.h"
#include "engine/data/SceneFile.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace engine {

namespace {
struct Loader {
    std::string extension;
    std::function<std::shared_ptr<void>(const std::string&)> load;
};

struct ResourceState {
    std::string root = Assets::Root() + "/resources";
    std::map<std::type_index, Loader> loaders;
    // The type is part of the key, so resources of two types can share a name.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    // Prefab templates live in a scene that is never live, so they run no callbacks.
    std::unique_ptr<Scene> templates = std::make_unique<Scene>("Resources", -1);
    // Raw pointers into `templates`; the map must be emptied whenever that scene is replaced.
    // std::less<> allows lookup by string_view without building a string.
    std::map<std::string, Object*, std::less<>> prefabs;
    std::vector<std::string> searchFolders;
    std::vector<std::string> prefabsBeingLoaded; // outermost first, to catch a prefab that places itself
};

// Whether a resource file exists. A name the file system cannot hold (too long) is not an exception
// but a missing file, with `error` saying why.
bool FileExists(const std::string& file, std::string& error) {
    if (AssetExists(file)) return true;
    std::error_code ec;
    // An ordinary miss leaves `error` untouched; only other file system failures fill it.
    if (!std::filesystem::exists(file, ec) && ec && ec != std::errc::no_such_file_or_directory &&
        ec != std::errc::not_a_directory)
        error = ec.message();
    return false;
}

// For names A, B and last A the text is "A" -> "B" -> "A".
std::string Chain(const std::vector<std::string>& names, std::string_view last) {
    std::string s;
    for (auto& n : names)
        s += "\"" + n + "\" -> ";
    return s + "\"" + std::string(last) + "\"";
}

ResourceState& State() {
    static ResourceState s;
    return s;
}
} // namespace

void Resources::SetRoot(std::string folder) {
    State().root = std::move(folder);
    ClearCache();
}
const std::string& Resources::Root() {
    return State().root;
}

void Resources::SetAssetsRoot(std::string folder) {
    // Use goes first because it throws for an unreadable archive; the resource root and caches
    // then stay as they were.
    Assets::Use(folder);
    SetRoot(Assets::Root() + "/resources");
}
const std::string& Resources::AssetsRoot() {
    return Assets::Root();
}

void Resources::AddSearchFolder(std::string folderUnderAssets) {
    auto& folders = State().searchFolders;
    if (std::find(folders.begin(), folders.end(), folderUnderAssets) == folders.end())
        folders.push_back(std::move(folderUnderAssets));
}

// Pointers obtained from LoadPrefab must not be used after this, since their scene is replaced.
// Shared assets live on while someone holds them, and loaders and search folders are kept.
void Resources::ClearCache() {
    auto& s = State();
    s.cache.clear();
    s.prefabs.clear();
    s.templates = std::make_unique<Scene>("Resources", -1);
}

const Object* Resources::LoadPrefab(std::string_view name) {
    auto& s = State();
    if (auto it = s.prefabs.find(name); it != s.prefabs.end()) return it->second;
    std::string file = s.root + "/" + std::string(name) + ".json";
    std::string error;
    if (!FileExists(file, error)) {
        Log::Error("resource \"" + std::string(name.substr(0, 200)) + "\" not found (" +
                   (error.empty() ? file : error) + ")");
        return nullptr;
    }
    auto& loading = s.prefabsBeingLoaded;
    // A prefab enters the cache only once fully built, so a nested request for the same name
    // misses the cache and is caught here instead of recursing without end.
    if (std::find(loading.begin(), loading.end(), name) != loading.end())
        throw LoadError(file, "", "", "the prefab places itself: " + Chain(loading, name));
    auto doc = SceneFile::ReadDocument(file);
    loading.emplace_back(name);
    std::vector<Object*> roots;
    try {
        roots = SceneFile::Build(doc, *s.templates, file);
    } catch (...) {
        // Without this, a later attempt at the same name would be reported as a prefab that places
        // itself.
        loading.pop_back();
        throw;
    }
    loading.pop_back();
    if (roots.empty()) throw LoadError(file, "", "objects", "a prefab file holds one object");
    s.prefabs.emplace(std::string(name), roots.front());
    return roots.front();
}

Object* Resources::InstantiatePrefab(std::string_view name, Object* parent) {
    const Object* prefab = nullptr;
    try {
        // A missing file comes back as null but a malformed one throws; callers here see null for
        // both.
        prefab = LoadPrefab(name);
    } catch (const SceneLoadError& e) {
        Log::Error(e.what());
        return nullptr;
    }
    return prefab ? Instantiate(*prefab, parent) : nullptr;
}

void Resources::AddLoader(std::type_index type, std::string extension,
                          std::function<std::shared_ptr<void>(const std::string&)> load) {
    State().loaders[type] = {std::move(extension), std::move(load)};
}

std::shared_ptr<void> Resources::LoadAny(std::type_index type, std::string_view name) {
    auto& s = State();
    auto key = std::make_pair(type, std::string(name));
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto lit = s.loaders.find(type);
    if (lit == s.loaders.end()) {
        Log::Error("no loader for resource \"" + std::string(name) + "\"");
        return nullptr;
    }
    std::string file = s.root + "/" + std::string(name) + lit->second.extension;
    std::string error;
    // With ".wav" and search folders audio and textures, "click4" is tried as
    // resources/click4.wav, audio/click4.wav, then textures/click4.wav, stopping at the first that
    // exists.
    for (size_t i = 0; i < s.searchFolders.size() && !FileExists(file, error); ++i)
        file = Assets::Root() + "/" + s.searchFolders[i] + "/" + std::string(name) + lit->second.extension;
    if (!FileExists(file, error)) {
        if (!error.empty()) Log::Error("resource \"" + std::string(name.substr(0, 200)) + "\": " + error);
        return nullptr;
    }
    auto asset = lit->second.load(file);
    // A failed load is not remembered, so the next request tries again.
    if (asset) s.cache[key] = asset;
    return asset;
}

} // namespace engine
