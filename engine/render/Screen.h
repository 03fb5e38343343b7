#pragma once
// The size of the screen (the window's drawable area, or the headless size) in pixels.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static bool fullScreen();
    // Set by the window when it opens or changes size; headless runs keep 1280 x 720.
    static void SetSize(int width, int height);
    static void SetFullScreenFlag(bool on);
};

} // namespace engine
