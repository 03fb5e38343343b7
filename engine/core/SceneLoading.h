#pragma once
// The scene table and the interfaces through which scene files are turned into scenes.
// engine/data supplies the SceneSource that reads JSON scene files.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Scene;

struct SceneEntry {
    std::string name;
    std::string file; // path of the scene file
};

// Scenes in build order; build index = position.
class SceneTable {
public:
    void Set(std::vector<SceneEntry> entries) { entries_ = std::move(entries); }
    const std::vector<SceneEntry>& entries() const { return entries_; }
    int Count() const { return int(entries_.size()); }
    const SceneEntry* At(int buildIndex) const;
    int IndexOf(std::string_view name) const; // -1 when not in the table

private:
    std::vector<SceneEntry> entries_;
};

// A scene load that failed: names the file, the object path and the field where known.
class SceneLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds one scene, possibly over several frames.
class ScenePreparation {
public:
    virtual ~ScenePreparation() = default;
    // Does up to `budget` objects of work; returns true when the scene is ready. Throws SceneLoadError.
    virtual bool Step(int budget) = 0;
    virtual float progress() const = 0; // 0..1 of the preparation
    virtual std::unique_ptr<Scene> Take() = 0;
};

class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual std::unique_ptr<ScenePreparation> Prepare(const SceneEntry& entry, int buildIndex) = 0;
};

// Progress of a loading-screen load, as the game polls it once per frame.
struct AsyncOperation {
    float progress = 0;  // climbs to 0.9 while loading; 1 once activated
    bool isDone = false; // true once the scene has taken over
    bool allowSceneActivation = true;
    bool failed = false;
};

} // namespace engine
