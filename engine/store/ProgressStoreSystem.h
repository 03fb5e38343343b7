#pragma once
// Hooks the progress store into the frame: what the frame wrote is committed at its end.
#include "engine/core/Engine.h"
#include "engine/store/ProgressStore.h"

#include <string>

namespace engine {

class ProgressStoreSystem : public EngineSystem {
public:
    explicit ProgressStoreSystem(Engine& engine) : engine_(engine) {}
    void EndFrame() override;

private:
    Engine& engine_;
};

// Opens "<dataFolder>/progress.db" as the engine's progress store service and commits it at the
// end of every frame.
ProgressStore& InstallProgressStore(Engine& engine, const std::string& dataFolder);

} // namespace engine
