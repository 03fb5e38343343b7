#pragma once
// `play`: the game in a window (a window-less run gets its media from setup/HeadlessMedia.h).
#include "setup/AppSetup.h"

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

} // namespace app
