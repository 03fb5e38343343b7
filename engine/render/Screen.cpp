/*
 * Keeps the screen's pixel size and full-screen flag for the window to set and the renderer to
 * read.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int screenWidth = 1280, screenHeight = 720;
bool screenFull = false;
} // namespace

int Screen::width() {
    return screenWidth;
}
int Screen::height() {
    return screenHeight;
}
bool Screen::fullScreen() {
    return screenFull;
}
void Screen::SetSize(int w, int h) {
    // At least 1, so aspect ratios never divide by zero.
    screenWidth = std::max(w, 1);
    screenHeight = std::max(h, 1);
}
void Screen::SetFullScreenFlag(bool on) {
    screenFull = on;
}

} // namespace engine
