#include "app/LibraryLogs.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace app {

namespace {

engine::LogLevel LevelOf(SDL_LogPriority priority) {
    switch (priority) {
    case SDL_LOG_PRIORITY_WARN:
        return engine::LogLevel::Warning;
    case SDL_LOG_PRIORITY_ERROR:
    case SDL_LOG_PRIORITY_CRITICAL:
        return engine::LogLevel::Error;
    default:
        return engine::LogLevel::Info;
    }
}

void FromSdl(void*, int, SDL_LogPriority priority, const char* message) {
    engine::Log::Write(LevelOf(priority), std::string("SDL: ") + (message ? message : ""));
}

// The Wayland client library reports a failed connection ("error: XDG_RUNTIME_DIR is invalid ...")
// on its own; without a display that is expected (SDL then tries its other drivers), so it is a
// plain note of the library's, not an error of the game.
void FromWayland(const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    std::string line = text;
    while (!line.empty() && (line.back() == '\n' || line.back() == ' '))
        line.pop_back();
    if (line.rfind("error: ", 0) == 0) line.erase(0, 7);
    engine::Log::Info("wayland: " + line);
}

using WaylandLogFunc = void (*)(const char*, va_list);
using SetWaylandLogHandler = void (*)(WaylandLogFunc);

// SDL loads the library by name when it looks for a display; the handler is set on that same copy.
void RouteWaylandLog() {
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return;
    if (auto set = reinterpret_cast<SetWaylandLogHandler>(dlsym(library, "wl_log_set_handler_client")))
        set(&FromWayland);
}

} // namespace

void RouteLibraryLogs() {
    SDL_LogSetOutputFunction(&FromSdl, nullptr);
    RouteWaylandLog();
}

} // namespace app
