#pragma once
// The script commands about run files:
//   record FILE   ends the recording of the player's car and writes the run to FILE
//   replay FILE   the player's car follows the run in FILE (a run of the open scene) from its spawn on
// Both throw ScriptError naming the file when they cannot.
namespace app {

struct ScriptCall;

void RunRecordLine(ScriptCall& call);
void RunReplayLine(ScriptCall& call);

} // namespace app
