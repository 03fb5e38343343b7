#pragma once
// Resources loaded by name from assets/resources/: prefabs ("<name>.json", an object tree) and
// other assets whose loaders the engine's modules register by file extension (".wav" clips...).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Object;
class Scene;

class Resources {
public:
    // Folder searched for resources; defaults to <assets>/resources.
    static void SetRoot(std::string folder);
    static const std::string& Root();
    static void SetAssetsRoot(std::string folder);
    static const std::string& AssetsRoot();
    // Folders under the assets root ("audio", "textures") searched, in the order added, for a
    // non-prefab resource that is not in the resources folder.
    static void AddSearchFolder(std::string folderUnderAssets);

    // The template object tree of a prefab, or null (error logged) when missing or invalid.
    // Templates are never live: instantiate them to use them.
    static const Object* LoadPrefab(std::string_view name);
    // Instantiates a prefab into the active scene; null when it cannot be loaded.
    static Object* InstantiatePrefab(std::string_view name, Object* parent = nullptr);

    // Registers a loader for resources of type T stored as "<name><extension>".
    template <class T>
    static void RegisterLoader(std::string extension,
                               std::function<std::shared_ptr<T>(const std::string& path)> load) {
        AddLoader(typeid(T), std::move(extension),
                  [load](const std::string& p) -> std::shared_ptr<void> { return load(p); });
    }
    // Loads (and caches) a resource by name; null when absent.
    template <class T> static std::shared_ptr<T> Load(std::string_view name) {
        return std::static_pointer_cast<T>(LoadAny(typeid(T), name));
    }
    static void ClearCache();

private:
    static void AddLoader(std::type_index type, std::string extension,
                          std::function<std::shared_ptr<void>(const std::string&)> load);
    static std::shared_ptr<void> LoadAny(std::type_index type, std::string_view name);
};

// A field that names a resource: {"resource": "click4"}.
template <class T> struct ResourceRef {
    std::string name;
    std::shared_ptr<T> asset;
    T* get() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
    T* operator->() const { return asset.get(); }
};

} // namespace engine
