#pragma once
// The window of a command that plays a level for a watcher or for pictures (autoplay, replay):
// shown with vsync, or hidden when it only renders pictures (off screen, also without a display).
#include "setup/AppSetup.h"

#include <memory>
#include <string>

namespace engine {
class RenderDevice;
class Window;
} // namespace engine

namespace app {

struct RunWindow {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::RenderDevice> device; // null when none could be made (`why` says why)
    std::string why;
};

RunWindow OpenRunWindow(const AppOptions& o, bool shots);

} // namespace app
