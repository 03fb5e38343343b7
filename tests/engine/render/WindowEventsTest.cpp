// The window tells the engine when the application loses and regains the focus, is minimised or goes
// to the background, through the application-pause hook.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

// A driver already named in the environment wins; otherwise SDL renders offscreen, so no display
// is needed. A failed open records the error text but still returns null, so callers assert on the
// window before using it.
std::unique_ptr<Window> OpenHidden(bool pauseWhenUnfocused) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions wo;
    wo.width = 64;
    wo.height = 48;
    wo.hidden = true;
    wo.vsync = false;
    wo.pauseWhenUnfocused = pauseWhenUnfocused;
    std::string error;
    auto window = Window::Open(wo, &error);
    EXPECT_TRUE(window) << error;
    return window;
}

// The id comes from the window whose GL context is current, so call this only once a window is
// open.
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.window.event = what;
    return e;
}

SDL_Event AppEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Reasons to pause overlap here: focus goes, then the window is minimised. Regained focus ends
// only the first reason, so the engine stays paused until the restore ends the second.
TEST(WindowEvents, FocusMinimisingAndTheBackgroundPauseTheApplicationUntilEachIsOver) {
    Engine engine;
    auto window = OpenHidden(true);
    ASSERT_TRUE(window);
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(engine.applicationPaused());
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(engine.applicationPaused()) << "still minimised";
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(engine.applicationPaused());
    // Both earlier reasons are over by now, so this pause comes from the background event alone.
    window->HandleEvent(AppEvent(SDL_APP_WILLENTERBACKGROUND));
    EXPECT_TRUE(engine.applicationPaused());
    window->HandleEvent(AppEvent(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_FALSE(engine.applicationPaused());
}

// The same focus loss that pauses in the test above must change nothing when `pauseWhenUnfocused`
// is false.
TEST(WindowEvents, AWindowThatKeepsRunningIgnoresTheFocus) {
    Engine engine;
    auto window = OpenHidden(false);
    ASSERT_TRUE(window);
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(engine.applicationPaused());
}

} // namespace
