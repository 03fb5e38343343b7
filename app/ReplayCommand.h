#pragma once
// Run files on the command line:
//   replay FILE [--trace T] [--shots DIR] [--window]   plays a run file in the scene it was recorded
//       in: the player's car follows the recorded poses (the scene's rings and mission see the run
//       again) and each ring the scene counts is printed beside the time the run passed it. Exit 0
//       when the scene passed every recorded ring at its recorded time, 1 when not, 2 for a bad file,
//       3 when --shots cannot render. Headless unless --window (a window where there is a display)
//       or --shots (a picture a second, rendered off screen).
//   autoplay --record FILE / --record-ghost                       (see LevelCommands.h)
#include "setup/AppSetup.h"

#include <string>

namespace engine {
class Engine;
}

namespace app {

int RunReplayCommand(const AppOptions& options, const std::string& file, bool window);

// Ends the recording of the player's car and writes it to `path`; prints what was written, or the
// problem to standard error and returns false.
bool WriteRecordedRun(const std::string& path);

// The developer ghost of career level `level` in the data folder the options name (the player's own
// when none is named): <data>/runs/level-NN-developer.run.
std::string DeveloperGhostFile(const AppOptions& options, int level);

} // namespace app
