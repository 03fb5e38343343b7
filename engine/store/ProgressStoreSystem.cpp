/*
 * Commits the progress store at the end of each frame, looking it up anew each time so that a
 * missing store is skipped; a repeated install adds no second system.
 */
#include "engine/store/ProgressStoreSystem.h"

#include <filesystem>

namespace engine {

void ProgressStoreSystem::EndFrame() {
    if (auto* store = engine_.Service<ProgressStore>()) store->Commit();
}

ProgressStore& InstallProgressStore(Engine& engine, const std::string& dataFolder) {
    auto& store =
        engine.SetService(std::make_unique<ProgressStore>(std::filesystem::path(dataFolder) / "progress.db"));
    if (!engine.System<ProgressStoreSystem>())
        engine.AddSystem(std::make_unique<ProgressStoreSystem>(engine));
    return store;
}

} // namespace engine
