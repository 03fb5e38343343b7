#pragma once
// Drives the car it sits on along a recorded run instead of its controls: the car's body turns
// kinematic and every physics step takes the recorded pose for the end of the step, so the scene
// (rings, triggers, the mission) sees the run happen again at the same times. Its wheels turn and
// steer as recorded. The replay command adds it to the player's car once that is spawned; its clock
// starts at the car's spawn (the recorder's time 0), so a replay of a run of a scene lines up with
// the run.
//
// Use:
//   auto* player = car.AddComponent<game::RunPlayer>();
//   player->Play(std::move(recording));     // before the first physics step of the run
//   player->done()                          // the run has played to its end
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "game/replay/RunPlayback.h"

namespace game {

class RunPlayer : public engine::Component {
public:
    void Play(RunRecording run);
    void FixedUpdate() override;
    void LateUpdate() override;

    const RunPlayback& playback() const { return playback_; }
    float time() const;
    bool done() const { return playing_ && time() >= playback_.duration(); }

    static void Register(engine::TypeBuilder<RunPlayer>& t);

private:
    void TakeOver();
    void Pose(const RunSample& s);

    RunPlayback playback_;
    double start_ = 0;
    bool playing_ = false;
    bool tookOver_ = false;
};

} // namespace game
