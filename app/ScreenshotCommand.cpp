/*
 * Draws a scene in a hidden window and writes its last frame as a PNG. The options are checked
 * first, then the window and its device are made, and only then the engine with its input, render,
 * UI and audio systems. The frames run at a fixed time step, with the script acting before each
 * one. A callback set just before the last frame copies the screen into local variables, which are
 * encoded after the loop. Status 3 means that no device could be made, 2 a bad option or a failed
 * setup or load.
 */
#include "app/ScreenshotCommand.h"

#include "devtools/ScriptRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <cctype>
#include <filesystem>
#include <iostream>
#include <optional>

namespace app {

namespace {

constexpr int kStampSize = 64; // pixels across the frames drawn before the picture

bool EndsWithPng(const std::string& file) {
    std::string name = std::filesystem::path(file).filename().string();
    // Four characters or fewer leave no name before the extension: ".png" is refused, "a.png"
    // passes.
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    // The cast matters for non-ASCII names: tolower is undefined for a negative char.
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

bool CheckOptions(const AppOptions& o, std::string& error) {
    // The first failing check sets the message, and an empty message means that the options are
    // good.
    if (o.out.empty())
        error = "--out: give the PNG file to write";
    else if (!EndsWithPng(o.out))
        error = "--out " + o.out + ": the picture is written as PNG; give a file name ending in .png";
    else if (o.width < 1 || o.width > 8192 || o.height < 1 || o.height > 8192)
        error = "--width/--height: " + std::to_string(o.width) + "x" + std::to_string(o.height) +
                " is outside 1..8192";
    else if (o.frames < 1)
        error = "--frames: must be at least 1";
    return error.empty();
}
} // namespace

int RunScreenshotCommand(const AppOptions& options) {
    std::string error;
    if (!CheckOptions(options, error)) {
        std::cerr << "error: " << error << "\n";
        return 2;
    }
    engine::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.gles = options.gl == "es";
    wo.hidden = true;
    wo.resizable = false;
    wo.vsync = false;
    auto window = engine::Window::Open(wo, &error);
    // Without a window no device is tried, so `error` still holds the reason the window failed to
    // open.
    std::unique_ptr<engine::GlRenderDevice> device = window ? window->CreateDevice(&error) : nullptr;
    if (!device) {
        std::cerr << "screenshot: cannot render without a display or OpenGL: " << error
                  << "\n(SDL_VIDEODRIVER=offscreen renders with Mesa and no display)\n";
        return 3;
    }
    AppOptions o = options;
    // With this set, InstallSystems adds no headless media, which leaves the media systems to be
    // added below.
    o.window = true;
    // The run's progress (a car, a mode, shadows set by its script) stays out of the player's own.
    ScratchData scratch(o);
    // Declared after the window, so the engine and the renderer that owns the device are destroyed
    // while the window still exists.
    engine::Engine engine;
    if (!SetupEngineOrReport(engine, o)) return 2;
    engine::RegisterUiTypes();
    engine.AddSystem(std::make_unique<engine::InputSystem>());
    // AddSystem's result is cast back to the render system because the loop needs its onFrameDrawn
    // hook.
    auto& renderer = static_cast<engine::RenderSystem&>(
        engine.AddSystem(std::make_unique<engine::RenderSystem>(std::move(device))));
    engine.AddSystem(std::make_unique<engine::UiSystem>());
    engine.AddSystem(std::make_unique<engine::AudioSystem>());
    engine::Screen::SetSize(options.width, options.height);

    int index = ResolveScene(engine, options.scene, error);
    if (index < 0) {
        std::cerr << "error: " << error << "\n";
        return 2;
    }
    std::optional<ScriptRunner> script;
    if (!LoadScript(options.script, script)) return 2;
    LogStoredQuality();
    engine.LoadScene(index);
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    for (int frame = 0; frame < options.frames; ++frame) {
        // The script's time is worked out from the frame number: at a step of 0.02 s, frame 50 is
        // at 1 s.
        if (script && !script->RunDue(engine, frame, frame * options.frameDt, std::cout)) {
            std::cerr << "error: " << script->failure() << "\n";
            return script->failureStatus();
        }
        // Set for the last frame only, so earlier frames are spared the read-back. It writes to
        // this function's pixels, w and h.
        if (frame == options.frames - 1)
            renderer.onFrameDrawn = [&](engine::RenderDevice& d) { pixels = d.ReadScreen(w, h); };
        // The run up to the last frames is drawn at a stamp's size: the picture is all that counts.
        // Not smaller than 64 px: on Mesa's software rasteriser a view of a few pixels makes every
        // pixel of the ground span hundreds of repeats of its picture, and the anisotropic filter
        // then takes seconds a frame.
        const bool small = options.drawLast > 0 && frame < options.frames - options.drawLast;
        // With 300 frames and drawLast 5, frames 0 to 294 are 64x64 and 295 to 299 full size. The
        // size is set before the frame is drawn, and the last one is always full size.
        engine::Screen::SetSize(small ? kStampSize : options.width, small ? kStampSize : options.height);
        engine.Frame(options.frameDt);
        if (engine.loadFailures() > 0) {
            std::cerr << "error: " << engine.lastLoadError() << "\n";
            return 2;
        }
    }
    // A script still waiting at the end means the scene never got to the state it asked for, so no
    // picture is written.
    if (script && script->waiting()) {
        std::cerr << "error: " << script->Unfinished() << "\n";
        return 1;
    }
    // The size comes from the read-back, not from the options, so it matches the pixels.
    auto png = engine::EncodePng(w, h, pixels);
    if (png.empty() || !engine::WriteFileBytes(options.out, png, &error)) {
        std::cerr << "error: " << (png.empty() ? "nothing was drawn" : error) << "\n";
        return 1;
    }
    std::cout << "screenshot: wrote " << options.out << " (" << w << "x" << h << ", scene "
              << engine.activeScene().name() << ", " << options.frames << " frames)\n";
    return 0;
}

} // namespace app
