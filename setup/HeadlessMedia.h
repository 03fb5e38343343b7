#pragma once
// The media systems of a window-less run: the same UI, renderer, input and audio systems as a window
// gives, on null devices.
namespace engine {
class Engine;
}

namespace app {

// Null input, the UI (pointer events and layout), the renderer on the null device, null audio.
void InstallHeadlessMedia(engine::Engine& engine);

} // namespace app
