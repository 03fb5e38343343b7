#pragma once
// The clock of a replay: the run time shown, moving on at full speed or in slow motion, held while
// paused, moved by scrubbing; always between 0 and the run's duration (it stops at the end).
//
// Use:
//   game::ReplayClock clock(playback.duration());
//   clock.Advance(unscaledDeltaTime);   // each frame
//   clock.Scrub(-2);                    // two seconds back
#include <algorithm>

namespace game {

struct ReplayClock {
    static constexpr float kSlowMotion = 0.25f; // the speed of slow motion

    float duration = 0;
    float time = 0;
    bool paused = false;
    bool slow = false;

    ReplayClock() = default;
    explicit ReplayClock(float runDuration) : duration(std::max(runDuration, 0.0f)) {}

    float speed() const { return paused ? 0.0f : slow ? kSlowMotion : 1.0f; }
    bool atEnd() const { return time >= duration; }
    void Advance(float dt) { Seek(time + std::max(dt, 0.0f) * speed()); }
    void Scrub(float seconds) { Seek(time + seconds); }
    void Seek(float t) { time = std::clamp(t, 0.0f, duration); }
};

} // namespace game
