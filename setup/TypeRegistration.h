#pragma once
// The one place that knows every library's component types and engine systems.
namespace engine {
class Engine;
}

namespace app {
struct AppOptions;
void RegisterAllTypes();
// Systems every run needs (physics, input, audio...); the window and renderer are added by `play`.
void InstallSystems(engine::Engine& engine, const AppOptions& options);
} // namespace app
