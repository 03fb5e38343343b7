#pragma once
// Records the run of the car it sits on (the vehicle spawner adds it to the player's car in every
// driving scene: career levels, free ride, stunt mode). Every physics step it takes the car's pose,
// wheels and lights, keeping one sample every 1 / sampleRate s of game time from the spawn
// (interpolated between the two steps around the sample time), and notes the events a viewer sees:
// rings passed, crashes, drifts, jumps and the level's outcome. It stops kTail s after the outcome
// (or at kMaxSeconds). When a career run is won with a new best time it keeps the run as the level's
// ghost, runs/level-NN-best.run in the data folder (replacing the one it beat).
//
// Use:
//   auto* rec = game::RunRecorder::Find();        // the player's car's recorder, or null
//   const game::RunRecording& run = rec->run();   // what has been recorded so far
//   game::RunRecording done = rec->Finish();      // stops recording (outcome as it stands)
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "game/replay/RunRecording.h"

namespace vehiclekit {
class Vehicle;
class VehicleEngine;
} // namespace vehiclekit

namespace game {

class LevelManager;
class StuntDetect;

class RunRecorder final : public engine::Component {
public:
    static constexpr int kSampleRate = 25;        // samples a second
    static constexpr float kTail = 2.0f;          // s recorded after the outcome
    static constexpr float kMaxSeconds = 1800.0f; // a longer run keeps its first half hour
    static constexpr float kMinAirtime = 0.3f;    // s in the air that make a jump

    bool recording = true;   // scene field: false records nothing
    bool keepBestRun = true; // scene field: a won career run with a new best time is kept as ghost

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    const RunRecording& run() const { return run_; }
    bool finished() const { return finished_; }
    // Seconds of game time since the spawn, as the samples count them.
    float runTime() const;
    // The engine's physics clock at the spawn: time 0 of the run.
    double startFixedTime() const { return start_; }
    // Stops recording and returns the run.
    const RunRecording& Finish();
    // Once finished: a won career run whose time the level's records stored as the new best is kept
    // as the level's ghost (once; LateUpdate does it by itself).
    void KeepIfBest();

    // The recorder of the player's car, or null.
    static RunRecorder* Find();

    static void Register(engine::TypeBuilder<RunRecorder>& t);

private:
    struct Pose {
        RunSample sample;
        float time = 0;
    };
    void Capture(float t, Pose& p); // into p, whose buffers are reused
    void AddSample(const Pose& before, const Pose& now, float at);
    void NoteEvents(float t);
    void NoteOutcome(float t);
    void AddEvent(float t, RunEventKind kind, int value = 0);

    RunRecording run_;
    double start_ = 0;
    Pose last_, now_;
    bool haveLast_ = false;
    bool finished_ = false;
    float outcomeTime_ = -1;
    std::vector<float> spin_; // unwrapped wheel angles
    // What the last step saw, for the events.
    int rings_ = 0;
    bool crashing_ = false, drifting_ = false, inAir_ = false;
    float takeOff_ = 0;
    float bestAtStart_ = 0;
    bool bestChecked_ = false;
    engine::Ref<vehiclekit::Vehicle> vehicle_;
    engine::Ref<vehiclekit::VehicleEngine> engine_;
    engine::Ref<StuntDetect> stunts_;
    engine::Ref<LevelManager> level_;
};

} // namespace game
