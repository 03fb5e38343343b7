#pragma once
// JSON scene and prefab files.
//
// {
//   "objects": [
//     { "name": "Canvas", "tag": "Canves", "active": true,
//       "transform": { "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//       "components": [ { "type": "Splash", "enabled": false, "fields": { "wait": 2 } } ],
//       "children": [ ... ] },
//     { "prefab": "Ring", "name": "Ring 3", "transform": { ... } }
//   ]
// }
//
// Every mistake is a LoadError naming the file, the object path and the field.
#include "engine/core/Scene.h"
#include "engine/core/SceneLoading.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

class SceneFile {
public:
    // Reads and parses a file; throws LoadError (file name in the message) on failure.
    static nlohmann::json ReadDocument(const std::string& file);
    // Builds every object of a parsed document into `scene` (not set up). Returns the roots built.
    static std::vector<Object*> Build(const nlohmann::json& doc, Scene& scene, const std::string& file);
    // Whole scene at once.
    static std::unique_ptr<Scene> Load(const std::string& file, std::string name, int buildIndex);
    // Number of objects a document describes (prefab copies count one each).
    static int CountObjects(const nlohmann::json& doc);
    // One object back to JSON (for the authoring tools).
    static nlohmann::json SaveObject(const Object& o);
};

// Reads scene files named by the scene table, over several frames for loading-screen loads.
class JsonSceneSource : public SceneSource {
public:
    explicit JsonSceneSource(std::string sceneFolder) : folder_(std::move(sceneFolder)) {}
    std::unique_ptr<ScenePreparation> Prepare(const SceneEntry& entry, int buildIndex) override;
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

// Loads "<assets>/scenes/scenes.json" into the engine's scene table and installs the JSON source.
// Throws LoadError when the table file is bad.
void InstallSceneTable(Engine& engine, const std::string& assetsFolder);
std::string ScenePath(const std::string& assetsFolder, const SceneEntry& entry);

} // namespace engine
