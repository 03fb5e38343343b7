/*
 * Carries out the `record` and `replay` commands, both of which need the player's RunRecorder and
 * throw ScriptError when the scene has none. Recording ends the run, offers it as the best one and
 * writes it out; replaying checks a file against the open scene and hands its run to a RunPlayer
 * on the recorder's object.
 */
#include "devtools/ScriptRunFiles.h"

#include "devtools/ScriptCommands.h"
#include "devtools/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/replay/RunFile.h"
#include "game/replay/RunPlayer.h"
#include "game/replay/RunRecorder.h"

#include <fmt/format.h>

#include <ostream>

namespace app {

namespace {
game::RunRecorder& PlayersRecorder() {
    game::RunRecorder* recorder = game::RunRecorder::Find();
    if (!recorder) throw ScriptError("no player's car is recorded in this scene");
    return *recorder;
}
} // namespace

void RunRecordLine(ScriptCall& c) {
    const std::string& file = c.w[1];
    game::RunRecorder& recorder = PlayersRecorder();
    const game::RunRecording& run = recorder.Finish();
    recorder.KeepIfBest();
    std::string error;
    if (!game::WriteRunFile(file, run, &error)) throw ScriptError(error);
    c.out << fmt::format("recorded {:.2f} s of {} to {}\n", run.duration(), run.header.level, file);
}

void RunReplayLine(ScriptCall& c) {
    const std::string& file = c.w[1];
    game::RunFileRead read = game::ReadRunFile(file);
    if (!read) throw ScriptError(read.error);
    const std::string& scene = c.engine.activeScene().name();
    // Checked before the car is touched, so a refused file leaves the player as it was.
    if (read.run.header.level != scene)
        throw ScriptError(fmt::format("{}: a run of \"{}\", not of this scene (\"{}\")", file,
                                      read.run.header.level, scene));
    game::RunRecorder& recorder = PlayersRecorder();
    auto* player = recorder.object().GetComponent<game::RunPlayer>();
    if (!player) player = recorder.object().AddComponent<game::RunPlayer>();
    // Taken before the run is moved into the player, as a moved-from run may no longer hold its
    // length.
    const float seconds = read.run.duration();
    player->Play(std::move(read.run));
    c.out << fmt::format("replaying {} ({:.2f} s)\n", file, seconds);
}

} // namespace app
