#pragma once
// Level commands:
//   autoplay --level N [--window]   the autopilot drives the player's car through career level N and
//                                   prints each ring passed and the outcome; exit 0 on a win.
//                                   --shots DIR renders off screen and saves a picture every second;
//                                   --stunt-mode drives with the stunt HUD and assists on;
//                                   --perturbed SEED drives that perturbed run of `levels check`
//   levels check                    loads every scene, checks every level's ring chain and mission
//                                   values, and autoplays every career level; non-zero if any fails.
//                                   --perturbed: the thumb driver plays each career level again
//                                   from slightly moved starts, with late decisions, and must win
//   levels author --scene S --op O  runs an authoring operation of the level's CreateLevel_ on the
//                                   scene file and writes the ring points back
// Unless --data-dir is given they play in a fresh temporary data folder, so the player's coins and
// unlocked levels are left alone.
#include "setup/AppSetup.h"

#include <string>

namespace app {

// `perturbSeed` (1..): drive the perturbed run of `levels check --perturbed` with that seed; 0: none.
int RunAutoplayCommand(const AppOptions& options, int level, bool window, bool stuntMode = false,
                       bool thumb = false, unsigned perturbSeed = 0);
int RunLevelsCheckCommand(const AppOptions& options, bool perturbed = false);
int RunLevelAuthoringCommand(const AppOptions& options, const std::string& operation);

} // namespace app
