#include "app/RunWindow.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/Window.h"

namespace app {

RunWindow OpenRunWindow(const AppOptions& o, bool shots) {
    RunWindow w;
    engine::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.gles = o.gl == "es";
    wo.hidden = shots;
    wo.vsync = !shots;
    wo.pauseWhenUnfocused = false; // the run goes on while the watcher looks elsewhere
    // Pictures need no display: the hidden window renders off screen where there is none.
    if (shots || engine::Window::DisplayAvailable(&w.why)) w.window = engine::Window::Open(wo, &w.why);
    if (w.window) w.device = w.window->CreateDevice(&w.why);
    return w;
}

} // namespace app
