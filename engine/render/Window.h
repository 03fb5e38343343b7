#pragma once
// The game window with its OpenGL context (SDL2). Also opens hidden windows for off-screen
// rendering (screenshots, image tests) where SDL's offscreen driver gives a context without a display.
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

class GlRenderDevice;

struct WindowOptions {
    std::string title = "Stunt Rings";
    int width = 1280, height = 720;
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
    bool fullscreen = false;
    // Pause the application (the engine's pause hook) while the window has lost the focus or is
    // minimised, and while the app is in the background, as a phone does.
    bool pauseWhenUnfocused = true;
    // An OpenGL ES 3.0 context (what phones have) in place of desktop OpenGL 3.3 core.
    bool gles = false;
};

class Window {
public:
    ~Window();
    // Opens the window and its GL context and makes a device for it; null with `error` set on failure.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    // Whether SDL can reach a real display (not its offscreen or dummy driver, unless asked for by name).
    static bool DisplayAvailable(std::string* why);

    std::unique_ptr<GlRenderDevice> CreateDevice(std::string* error);
    void Swap();
    void ToggleFullscreen();
    // Keeps the screen size in step with the window and pauses the application while it is out
    // of focus; returns true when the event was the window's.
    bool HandleEvent(const SDL_Event& e);
    const std::string& videoDriver() const { return driver_; }

private:
    Window() = default;
    void UpdateSize();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    bool fullscreen_ = false;
    bool pauseWhenUnfocused_ = true;
    std::string driver_;
};

} // namespace engine
