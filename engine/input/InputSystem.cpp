/*
 * Polls the backend before NewFrame so fresh events count in this same frame, then copies the
 * engine's pause state into Input.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace engine {

InputSystem::InputSystem(std::unique_ptr<InputBackend> backend) : backend_(std::move(backend)) {}

void InputSystem::BeginFrame() {
    backend_->Poll();
    float dt = 0;
    auto* engine = Engine::TryCurrent();
    if (engine) dt = engine->time().unscaledDeltaTime;
    Input::NewFrame(dt);
    Input::SetSuspended(engine && engine->applicationPaused());
}

} // namespace engine
