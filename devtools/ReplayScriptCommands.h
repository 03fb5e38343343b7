#pragma once
// Script commands about runs, ghosts and replays (their table entries are in ScriptCommands.cpp):
//   print ghost                             "ghost: none" or "ghost 5.00 s at (x, y, z) from
//   level-02-best.run" expect runtime SECONDS                  the player's run time is SECONDS (within half
//   a step) expect ghost SECONDS X Y Z [WITHIN]     the ghost is shown at run time SECONDS (within half a
//                                           step), within WITHIN m (0.05) of X Y Z
// With `wait`, the two checks hold the script until that moment of the run.
#include "devtools/ScriptCommands.h"

namespace app {

void PrintGhost(ScriptCall& c);
void ExpectRunTime(ScriptCall& c);
void ExpectGhost(ScriptCall& c);

} // namespace app
