#pragma once
// `screenshot --scene S --frames N --out F.png [--width W --height H]`: runs a scene for N frames
// off screen and saves the last frame (3D view and UI) as a PNG.
#include "setup/AppSetup.h"

namespace app {

int RunScreenshotCommand(const AppOptions& options);

} // namespace app
