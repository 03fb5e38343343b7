#pragma once
#include "setup/AppSetup.h"

namespace app {
// `run --headless`: runs scenes for a number of frames with a fixed frame delta and an optional script.
int RunHeadlessCommand(const AppOptions& options);
} // namespace app
