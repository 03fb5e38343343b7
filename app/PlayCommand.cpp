/*
 * Plays the game in a window, falling back to a headless run when no display, window or render
 * device can be had. RunPlayCommand opens the window first, then sets up the engine, installs the
 * input, render, UI and audio systems, loads the chosen scene and hands control to RunLoop until a
 * quit request or a failed load. InstallWindowMedia also serves the windowed autoplay, which
 * passes a silent audio device. The window must outlive the engine, because the installed
 * callbacks hold a plain pointer to it.
 */
#include "app/PlayCommand.h"

#include "app/RunCommand.h"
#include "devtools/PlayTrace.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/input/SdlShareSheet.h"
#include "engine/input/SdlUrlOpener.h"
#include "engine/platform/OpenUrl.h"
#include "engine/render/FrameWatchdog.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

namespace app {

namespace {
// STUNT_TILT=keys|gamepad chooses how a desktop without the sensor tilts.
void ApplyTiltSetting() {
    const char* v = std::getenv("STUNT_TILT");
    // Unset leaves the tilt setting untouched. The comparison is case-sensitive, so "Keys" ends in
    // the warning below, while "none" passes silently.
    if (!v) return;
    if (std::strcmp(v, "keys") == 0)
        engine::Input::SetTiltEmulation(engine::TiltEmulation::Keys);
    else if (std::strcmp(v, "gamepad") == 0)
        engine::Input::SetTiltEmulation(engine::TiltEmulation::Gamepad);
    else if (std::strcmp(v, "none") != 0)
        engine::Log::Warningf("STUNT_TILT={}: expected keys, gamepad or none; tilt stays off", v);
}

int PlayHeadless(const AppOptions& options, const std::string& why) {
    std::cerr << "play: no window: " << why
              << "\nplay: running headless instead (nothing is shown or heard)\n";
    // Both flags are changed on a copy, and the headless command's exit code becomes that of play.
    AppOptions headless = options;
    headless.headless = true;
    headless.window = false;
    return RunHeadlessCommand(headless);
}

// Never returns null: a failed open is logged and replaced by a silent device, so missing sound
// does not stop the game.
std::unique_ptr<engine::AudioDevice> OpenAudio() {
    std::string error;
    if (auto device = engine::SdlAudioDevice::Open(&error)) return device;
    engine::Log::Warning("play: no audio device (" + error + "); the game runs without sound");
    return std::make_unique<engine::NullAudioDevice>();
}

void RunLoop(engine::Engine& engine, PlayTrace* trace) {
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    engine::FrameWatchdog watchdog;
    while (!engine.quitRequested()) {
        Uint64 now = SDL_GetPerformanceCounter();
        // The real time since the previous pass began, in seconds: 16,000 ticks at 1,000,000 a
        // second give 0.016. The first pass gets nearly zero.
        double dt = double(now - last) / freq;
        last = now;
        engine.Frame(dt);
        watchdog.Feed(dt);
        // Checked after each frame, so a scene that fails to load in mid-game ends the loop too.
        // That frame is not traced.
        if (engine.loadFailures() > 0) {
            std::cerr << "error: " << engine.lastLoadError() << "\n";
            return;
        }
        if (trace) trace->AfterFrame(engine);
    }
}
} // namespace

engine::RenderSystem& InstallWindowMedia(engine::Engine& engine, engine::Window& window,
                                         std::unique_ptr<engine::RenderDevice> device,
                                         std::unique_ptr<engine::AudioDevice> audio) {
    auto backend = std::make_unique<engine::SdlInputBackend>();
    engine::Window* w = &window;
    backend->windowEvents = [w](const SDL_Event& e) {
        // Only the first press toggles; without the repeat test a held F11 would flip the mode
        // over and over. Repeats go on to the window like other events.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            w->ToggleFullscreen();
            return true;
        }
        return w->HandleEvent(e);
    };
    // The size is asked for at each call, not captured here, so a later Screen::SetSize is picked
    // up.
    backend->screenWidth = [] { return engine::Screen::width(); };
    backend->screenHeight = [] { return engine::Screen::height(); };
    engine.AddSystem(std::make_unique<engine::InputSystem>(std::move(backend)));
    auto& renderer = static_cast<engine::RenderSystem&>(
        engine.AddSystem(std::make_unique<engine::RenderSystem>(std::move(device))));
    renderer.present = [w] { w->Swap(); };
    engine.AddSystem(std::make_unique<engine::UiSystem>());
    engine.AddSystem(std::make_unique<engine::AudioSystem>(std::move(audio)));
    return renderer;
}

// Installs the same four kinds of system in the same order as the window version, with a null
// render device and no input backend or audio device passed in.
void InstallHeadlessMedia(engine::Engine& engine) {
    engine::RegisterUiTypes();
    engine.AddSystem(std::make_unique<engine::InputSystem>());
    auto& renderer = static_cast<engine::RenderSystem&>(engine.AddSystem(
        std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderDevice>())));
    // Nothing reads its counters unless a script prints them (ScriptRunner turns counting on).
    renderer.countDraws = false;
    auto& ui = static_cast<engine::UiSystem&>(engine.AddSystem(std::make_unique<engine::UiSystem>()));
    (void)ui;
    engine.AddSystem(std::make_unique<engine::AudioSystem>());
}

int RunPlayCommand(const AppOptions& options) {
    std::string why;
    // Each step down to the render device can fail and leaves its reason in `why`. All these
    // fallbacks come before this function builds its engine.
    if (!engine::Window::DisplayAvailable(&why)) return PlayHeadless(options, why);
    engine::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.gles = options.gl == "es";
    auto window = engine::Window::Open(wo, &why);
    if (!window) return PlayHeadless(options, why);
    auto device = window->CreateDevice(&why);
    if (!device)
        return PlayHeadless(options, (wo.gles ? "OpenGL ES 3.0" : "OpenGL 3.3") +
                                         std::string(" is not available (") + why + ")");
    engine::Log::Info("play: drawing with " + device->rendererName());

    // Declared after the window, so it is destroyed first, and the render system with its device
    // goes while the window still exists.
    engine::Engine engine;
    AppOptions o = options;
    o.window = true;
    if (!SetupEngineOrReport(engine, o)) return 2;
    engine::RegisterUiTypes();
    ApplyTiltSetting();
    InstallWindowMedia(engine, *window, std::move(device), OpenAudio());
    engine::SetUrlOpener(std::make_unique<engine::SdlUrlOpener>());
    engine::SetShareSheet(std::make_unique<engine::SdlShareSheet>());

    std::string error;
    int index = ResolveScene(engine, options.scene, error);
    if (index < 0) {
        std::cerr << "error: " << error << "\n";
        return 2;
    }
    std::optional<PlayTrace> trace;
    // Without a trace path the optional stays empty and RunLoop gets a null pointer; a trace that
    // cannot be started stops the command before the scene loads.
    if (!options.trace.empty() && !trace.emplace(options.trace).ok()) {
        std::cerr << "error: " << trace->error() << "\n";
        return 2;
    }
    LogStoredQuality();
    engine.LoadScene(index);
    RunLoop(engine, trace ? &*trace : nullptr);
    engine::SetUrlOpener(nullptr);
    engine::SetShareSheet(nullptr);
    // RunLoop returns the same way for a quit and for a failed load, so the failure count is read
    // again to choose the exit code.
    return engine.loadFailures() > 0 ? 2 : 0;
}

} // namespace app
