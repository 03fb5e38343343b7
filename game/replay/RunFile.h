#pragma once
// Run files: a RunRecording as a small versioned binary file (docs/run-files.md has the layout).
// Poses are quantised (position to the millimetre, rotation as its three smallest quaternion
// components) and coded as the difference from the pose the two samples before predict, so a
// minute of play takes a few tens of kilobytes. The file ends with a CRC-32 of all before it.
//
// Use:
//   std::string bytes = game::EncodeRun(recording);
//   game::RunFileRead r = game::ReadRunFile(path, 7);   // 7: the level it must belong to (0: any)
//   if (!r) log(r.error);                               // "<path>: <what is wrong>"
//   game::WriteRunFile(path, recording, &error);        // atomic: the old file or the new one
// A damaged or foreign file is never changed by the reader.
#include "game/replay/RunRecording.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

inline constexpr char kRunFileMagic[4] = {'S', 'R', 'U', 'N'};
inline constexpr uint16_t kRunFileVersion = 1;
// Bounds a reader holds every file to (a run of an hour at the highest rate fits).
inline constexpr int kMaxRunSampleRate = 120;
inline constexpr int kMaxRunWheels = 8;
inline constexpr size_t kMaxRunSamples = 3600u * 60u;
inline constexpr size_t kMaxRunEvents = 100000;
inline constexpr size_t kMaxRunText = 200; // bytes of a name or version
inline constexpr size_t kMaxRunFileBytes = 64u << 20;

// The bytes of a run file.
std::string EncodeRun(const RunRecording& run);

struct RunDecode {
    RunRecording run;
    std::string error; // empty when the bytes hold a sound run ("bad checksum", "truncated"...)
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// Reads the bytes of a run file; `wantLevel` > 0 also refuses a run of another career level.
RunDecode DecodeRun(std::string_view bytes, int wantLevel = 0);

struct RunFileRead {
    RunRecording run;
    std::string error; // "<path>: <what is wrong>", empty when read
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

RunFileRead ReadRunFile(const std::string& path, int wantLevel = 0);

// Writes the run atomically; false with `error` naming the file when it cannot (the old file stays).
bool WriteRunFile(const std::string& path, const RunRecording& run, std::string* error = nullptr);

// Where runs live in the data folder: "<data>/runs/level-07-best.run" (the player's best run of a
// career level, raced as its ghost), "<data>/runs/level-07-developer.run" (the autopilot's run).
std::string RunsFolder();
std::string BestRunPath(int level);
std::string DeveloperRunPath(int level);

// The ghost to race in career level `level`: the player's best run, else the developer ghost.
// A file that cannot be read (damaged, foreign, another level's) is skipped with a log line naming
// it and what is wrong, and left as it is. `found` false when there is no ghost.
struct GhostRun {
    RunRecording run;
    std::string path; // the file it came from
    bool found = false;
};
GhostRun LoadGhostRun(int level);

} // namespace game
