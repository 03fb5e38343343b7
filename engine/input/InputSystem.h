#pragma once
// Hooks input into the frame: at the start of every frame the backend is read and the queued
// changes take effect, so the whole frame sees one consistent state.
#include "engine/core/Engine.h"
#include "engine/input/InputBackend.h"

#include <memory>

namespace engine {

class InputSystem : public EngineSystem {
public:
    explicit InputSystem(std::unique_ptr<InputBackend> backend = std::make_unique<NullInputBackend>());
    void BeginFrame() override;
    InputBackend& backend() { return *backend_; }

private:
    std::unique_ptr<InputBackend> backend_;
};

} // namespace engine
