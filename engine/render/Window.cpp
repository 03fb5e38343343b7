/*
 * Opens an SDL window with an OpenGL or OpenGL ES context and links it to the engine. Open must
 * succeed before CreateDevice, which loads GL functions through SDL. Size and full-screen changes
 * are published to Screen by UpdateSize, and HandleEvent turns focus, minimise and background
 * events into application pauses.
 */
#include "engine/render/Window.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Screen.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine {

namespace {
#if defined(__SANITIZE_ADDRESS__)
// SDL and EGL unload the GL driver when the last window closes. Under AddressSanitizer every library
// loaded so far stays mapped until the process ends instead, so that leak reports can name the
// driver's own allocations and tests/lsan-gl-driver.supp can leave them out.
void KeepLoadedLibrariesUntilExit() {
    // The names are gathered first and opened afterwards, so the loader's list isn't touched while
    // it is being walked.
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // The main program is listed with an empty name and needs no pinning.
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            // Zero continues the walk; any other value would end it.
            return 0;
        },
        &names);
    // RTLD_NOLOAD loads nothing new; together with RTLD_NODELETE it marks a library that is
    // already loaded as never to be unmapped. The returned handles are not needed.
    for (auto& name : names)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

// Can be called repeatedly: once video is up it returns true at once. The window's destructor
// leaves the subsystem running.
bool VideoUp(std::string* why) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why) *why = SDL_GetError();
        return false;
    }
    return true;
}

void* Lookup(const char* name) {
    return SDL_GL_GetProcAddress(name);
}
} // namespace

// SDL can start without a real display by falling back to a virtual driver. That counts as
// available only if SDL_VIDEODRIVER names the same driver: "offscreen" on request gives true,
// "offscreen" as a fallback gives false and a reason.
bool Window::DisplayAvailable(std::string* why) {
    if (!VideoUp(why)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    bool virtualDriver =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (virtualDriver && !(asked && std::strcmp(asked, driver) == 0)) {
        if (why)
            *why = "no display could be opened (SDL fell back to its " + std::string(driver) + " driver)";
        return false;
    }
    return true;
}

// On failure it returns null with the reason in error, and the unique_ptr's destructor releases
// whatever was already created.
std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string* error) {
    if (!VideoUp(error)) return nullptr;
    std::unique_ptr<Window> w(new Window());
    w->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    w->gles_ = true;
#else
    w->gles_ = o.gles;
#endif
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both. The request is ES 3.0 or core 3.3.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        w->gles_ ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, w->gles_ ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed, the drawable area can have more pixels than the window's nominal
    // size, which is why UpdateSize asks for the drawable size.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                  o.height, flags);
    if (!w->window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        if (error)
            *error = std::string("cannot create an ") + (w->gles_ ? "OpenGL ES 3.0" : "OpenGL 3.3") +
                     " context: " + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
#if defined(__SANITIZE_ADDRESS__)
    // Called after the context exists, because the GL driver is loaded by then and must be among
    // the pinned libraries.
    KeepLoadedLibrariesUntilExit();
#endif
    // An interval of -1 asks for adaptive sync, which not every driver supports; if refused,
    // ordinary sync (1) is used.
    if (o.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
    // Set before UpdateSize, which passes the flag on to Screen.
    w->fullscreen_ = o.fullscreen;
    w->pauseWhenUnfocused_ = o.pauseWhenUnfocused;
    w->UpdateSize();
    return w;
}

// The context goes before its window. Either can be null when Open failed halfway.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

// Uses the same gles_ choice as the context, so the device and the context agree on the GL
// flavour.
std::unique_ptr<GlRenderDevice> Window::CreateDevice(std::string* error) {
    return GlRenderDevice::Create(&Lookup, gles_, error);
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Publishes the new size at once instead of waiting for the resize event.
    UpdateSize();
}

void Window::UpdateSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // Falls back to the window's size if SDL reports an empty drawable area.
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    Screen::SetSize(w, h);
    Screen::SetFullScreenFlag(fullscreen_);
}

namespace {
void PauseApplication(const char* reason, bool paused) {
    // Does nothing when no engine is running, so events may arrive before or after its lifetime.
    if (auto* engine = Engine::TryCurrent()) engine->SetApplicationPaused(reason, paused);
}
} // namespace

bool Window::HandleEvent(const SDL_Event& e) {
    // These two events belong to the whole app and carry no window id, so they are handled before
    // the id check.
    if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERFOREGROUND) {
        if (pauseWhenUnfocused_) PauseApplication("background", e.type == SDL_APP_WILLENTERBACKGROUND);
        return true;
    }
    // False tells the caller the event wasn't for this window; every event of this window returns
    // true, even one the switch ignores.
    if (e.type != SDL_WINDOWEVENT || e.window.windowID != SDL_GetWindowID(window_)) return false;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        UpdateSize();
        break;
    // Each pair of opposite events passes the same reason, so gaining focus ends the pause that
    // losing it began, under "window focus" and not "window minimised".
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (pauseWhenUnfocused_)
            PauseApplication("window focus", e.window.event == SDL_WINDOWEVENT_FOCUS_LOST);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
        if (pauseWhenUnfocused_)
            PauseApplication("window minimised", e.window.event == SDL_WINDOWEVENT_MINIMIZED);
        break;
    default:
        break;
    }
    return true;
}

} // namespace engine
