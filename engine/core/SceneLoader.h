#pragma once
// Which scene comes next. The loader holds the scene table and the source that builds scenes from
// their files, and the loads asked for: a direct load is built in one go when the next frame begins,
// a loading-screen load is built a budget of objects per frame and waits, finished, until it is
// allowed to take over. A failed load is counted, logged and remembered; the current scene stays.
#include "engine/core/SceneLoading.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A scene ready to replace the current one, with the loading-screen load it completes (if any).
struct NextScene {
    std::unique_ptr<Scene> scene;
    std::shared_ptr<AsyncOperation> op;
};

class SceneLoader {
public:
    SceneLoader();
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    SceneTable& table() { return table_; }
    void SetSource(std::unique_ptr<SceneSource> source) { source_ = std::move(source); }
    SceneSource* source() const { return source_.get(); }

    void Load(int buildIndex);
    void Load(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex);
    // Builds up to `budget` objects of the loading-screen load and moves its progress on.
    void StepAsync(int budget);
    // The scene that takes over now: a direct load (built here) before a finished loading-screen load.
    NextScene TakeNext();

    int failures() const { return failures_; }
    const std::string& lastError() const { return lastError_; }

private:
    struct PendingLoad;
    void Fail(std::string message);
    NextScene BuildDirect(int buildIndex);

    SceneTable table_;
    std::unique_ptr<SceneSource> source_;
    std::unique_ptr<PendingLoad> directLoad_;
    std::unique_ptr<PendingLoad> asyncLoad_;
    std::unique_ptr<Scene> readyScene_;
    std::shared_ptr<AsyncOperation> readyOp_;
    int failures_ = 0;
    std::string lastError_;
};

} // namespace engine
