#pragma once
// Registers the recording and playback components (RunRecorder, RunPlayer).
namespace game {
void RegisterReplayTypes();
}
