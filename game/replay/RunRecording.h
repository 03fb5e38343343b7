#pragma once
// One recorded run of the player's car, as it is kept in memory: the header (which level, which
// car, which game version, how it ended, how many samples a second) and the samples, one every
// 1 / sampleRate seconds of game time from the car's spawn (sample k is at k / sampleRate s), plus
// the events a viewer sees (rings, crashes, drifts, jumps, the outcome) with their times.
//
// Use: RunRecorder (on the player's car) fills one during a run; RunFile.h writes and reads it as a
// small binary file; RunPlayback.h gives the car's interpolated pose at any time of it.
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// How the run ended (stored as one byte: keep the values).
enum class RunOutcome : uint8_t { Unfinished = 0, Won = 1, Lost = 2 };

// What kind of run it was (stored as one byte).
enum class RunMode : uint8_t { Career = 0, FreeRide = 1, Stunt = 2 };

// What happened (stored as one byte).
enum class RunEventKind : uint8_t {
    Ring = 0,  // value: the index of the ring passed
    Crash = 1, // the car hit something hard
    Drift = 2, // a drift began
    Jump = 3,  // the car left the ground from its wheels; value: the airtime in ms
    Won = 4,
    Lost = 5,
};

struct RunEvent {
    float time = 0; // s since the car's spawn
    RunEventKind kind = RunEventKind::Ring;
    int32_t value = 0;
    bool operator==(const RunEvent&) const = default;
};

// One wheel at one sample.
struct RunWheel {
    float spin = 0;  // degrees turned since the start of the run (not wrapped: playback interpolates)
    float steer = 0; // degrees about the car's up axis
    bool operator==(const RunWheel&) const = default;
};

// The car at one sample time.
struct RunSample {
    engine::Vec3 position;
    engine::Quat rotation = engine::Quat::Identity();
    std::vector<RunWheel> wheels; // as many as the header's wheelCount
    bool boost = false;           // boost light (boost flame) on
    bool brake = false;           // brake lights on
};

struct RunHeader {
    std::string level;       // the scene's name, "Level 7" or "Free Ride"
    int levelNumber = 0;     // the career level (1..), 0 outside the career
    std::string car;         // the car template's name, "Car Drifter"
    int carIndex = 0;        // its place in the garage's list
    std::string gameVersion; // the version of the game that recorded it
    RunMode mode = RunMode::Career;
    RunOutcome outcome = RunOutcome::Unfinished;
    float runTime = 0;   // s from the spawn to the outcome (or to the last sample)
    int sampleRate = 25; // samples a second
    int wheelCount = 4;
};

struct RunRecording {
    RunHeader header;
    std::vector<RunSample> samples;
    std::vector<RunEvent> events; // in time order

    // The time of the last sample (0 with fewer than two).
    float duration() const {
        return samples.size() < 2 ? 0.0f : float(samples.size() - 1) / float(header.sampleRate);
    }
};

} // namespace game
