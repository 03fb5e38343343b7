#pragma once
// A whole career level driven by the autopilot, one 0.02 s step a frame, as `levels check` drives it.
#include "devtools/LevelAutopilot.h"
#include "engine/core/Engine.h"

struct AutoplayRun {
    bool won = false;
    double gameSeconds = 0;
};

// Loads the level and drives until it ends or 400 game seconds have passed; `eachFrame` runs after
// every step.
template <class EachFrame> AutoplayRun AutoplayLevel(engine::Engine& engine, int level, EachFrame eachFrame) {
    engine.LoadScene(level + 3);
    engine.Frame(0.02);
    game::LevelAutopilot pilot;
    while (pilot.outcome() == game::AutopilotOutcome::Running && pilot.elapsed() < 400) {
        engine.Frame(0.02);
        pilot.Step();
        eachFrame();
    }
    return {pilot.outcome() == game::AutopilotOutcome::Won, pilot.elapsed()};
}

inline AutoplayRun AutoplayLevel(engine::Engine& engine, int level) {
    return AutoplayLevel(engine, level, [] {});
}
