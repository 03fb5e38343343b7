/*
 * Prints or checks where the ghost car is in its run and how far the player's recorded run has
 * got. The ghost or recorder is looked up afresh on every call, and a check that doesn't hold
 * throws ScriptError with the wanted and the actual value.
 */
#include "devtools/ReplayScriptCommands.h"

#include "devtools/ScriptRunner.h"
#include "devtools/ScriptValues.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TextFormat.h"
#include "game/replay/GhostCar.h"
#include "game/replay/RunRecorder.h"

#include <cmath>
#include <filesystem>
#include <ostream>

namespace app {

namespace {

using namespace script;

constexpr float kDefaultWithin = 0.05f; // m

void Expect(bool ok, const std::string& what, const std::string& want, const std::string& got) {
    if (!ok) throw ScriptError("expected " + what + " to be " + want + ", got " + got);
}

std::string Seconds(float t) {
    return engine::FormatFloat(t, "0.00") + " s";
}

// The run time is at `want`, to half a physics step.
bool AtTime(float got, float want) {
    // With a fixed step of 0.02 s, a wanted 5.00 s accepts 4.99 to 5.01; the extra 0.0001 s
    // absorbs float rounding at the edges.
    return std::fabs(got - want) <= 0.5f * engine::Time::fixedDeltaTime() + 1e-4f;
}

} // namespace

void PrintGhost(ScriptCall& c) {
    const game::GhostCar* ghost = game::GhostCar::Find();
    if (!ghost || !ghost->shown()) {
        c.out << "ghost: none\n";
    } else {
        // Only the file's name is printed, without its folder, so the output doesn't depend on
        // where the runs are kept.
        c.out << "ghost " << Seconds(ghost->time()) << " at "
              << VectorText(ghost->car()->transform().position()) << " from "
              << std::filesystem::path(ghost->file()).filename().string() << "\n";
    }
    c.out.flush();
}

void ExpectRunTime(ScriptCall& c) {
    const game::RunRecorder* recorder = game::RunRecorder::Find();
    if (!recorder) throw ScriptError("the player's car is not recorded");
    const float want = NumberWord(c.w[2]);
    Expect(AtTime(recorder->runTime(), want), "the run time", Seconds(want), Seconds(recorder->runTime()));
}

void ExpectGhost(ScriptCall& c) {
    const auto& w = c.w;
    const game::GhostCar* ghost = game::GhostCar::Find();
    if (!ghost || !ghost->shown()) throw ScriptError("no ghost is shown");
    const float t = NumberWord(w[2]);
    // The time is checked before the position, so a position mismatch is reported only for the
    // moment that was asked about.
    Expect(AtTime(ghost->time(), t), "the ghost's run time", Seconds(t), Seconds(ghost->time()));
    // FindScriptCommand lets through six or seven words, so the three coordinates are there and
    // only the tolerance needs a size test.
    const engine::Vec3 want{NumberWord(w[3]), NumberWord(w[4]), NumberWord(w[5])};
    const float within = w.size() > 6 ? NumberWord(w[6]) : kDefaultWithin;
    const engine::Vec3 got = ghost->car()->transform().position();
    Expect((got - want).Magnitude() <= within, "the ghost's position at " + Seconds(t),
           VectorText(want) + " within " + engine::FloatToText(within) + " m", VectorText(got));
}

} // namespace app
