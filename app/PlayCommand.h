#pragma once
// `play`: the game in a window. `InstallHeadlessMedia` gives a window-less engine the same UI,
// renderer, input and audio systems with null devices.
#include "app/AppSetup.h"

namespace app {

int RunPlayCommand(const AppOptions& options);
// Null input, the UI (pointer events and layout), the renderer on the null device, null audio.
void InstallHeadlessMedia(engine::Engine& engine);

} // namespace app
