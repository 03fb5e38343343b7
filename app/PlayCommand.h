#pragma once
// `play`: the game in a window. `InstallHeadlessMedia` gives a window-less engine the same UI,
// renderer, input and audio systems with null devices.
#include "app/AppSetup.h"

#include <memory>

namespace engine {
class AudioDevice;
class RenderDevice;
class RenderSystem;
class Window;
} // namespace engine

namespace app {

int RunPlayCommand(const AppOptions& options);
// Input from the window's events (F11 toggles fullscreen), the renderer on `device` presenting to the
// window, the UI and audio on `audio`.
engine::RenderSystem& InstallWindowMedia(engine::Engine& engine, engine::Window& window,
                                         std::unique_ptr<engine::RenderDevice> device,
                                         std::unique_ptr<engine::AudioDevice> audio);
// Null input, the UI (pointer events and layout), the renderer on the null device, null audio.
void InstallHeadlessMedia(engine::Engine& engine);

} // namespace app
