#pragma once
// Plays a RunRecording back: the car's pose, wheels and lights at any time of the run, interpolated
// between the two samples around it (positions and wheel angles linearly, rotations along the
// shorter arc), and the events of a span of time. Times before the start give the first sample,
// times after the end the last. Ghosts and replays use it.
//
// Use:
//   game::RunPlayback playback(std::move(recording));
//   game::RunSample s = playback.SampleAt(12.5f);
//   for (const auto& e : playback.EventsBetween(previousT, t)) ...   // (previousT, t]
#include "game/replay/RunRecording.h"

#include <span>

namespace game {

class RunPlayback {
public:
    RunPlayback() = default;
    explicit RunPlayback(RunRecording run);

    const RunRecording& run() const { return run_; }
    const RunHeader& header() const { return run_.header; }
    bool empty() const { return run_.samples.empty(); }
    float duration() const { return run_.duration(); }

    RunSample SampleAt(float t) const;
    // The events with from < time <= to, in time order.
    std::span<const RunEvent> EventsBetween(float from, float to) const;
    // The time of the first ring event for `ring`, or a negative number when it was never passed.
    float RingTime(int ring) const;

private:
    RunRecording run_;
};

} // namespace game
