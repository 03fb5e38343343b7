#include "game/replay/RunPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "game/replay/RunRecorder.h"
#include "vehiclekit/Vehicle.h"
#include "vehiclekit/Wheel.h"

#include <cmath>

namespace game {

void RunPlayer::Register(engine::TypeBuilder<RunPlayer>&) {}

void RunPlayer::Play(RunRecording run) {
    playback_ = RunPlayback(std::move(run));
    auto* recorder = object().GetComponent<RunRecorder>();
    start_ = recorder ? recorder->startFixedTime() : engine::Engine::Current().time().fixedTime;
    playing_ = true;
    TakeOver();
}

float RunPlayer::time() const {
    return float(engine::Engine::Current().time().fixedTime - start_);
}

// The car stops driving itself: no forces, no controls, no recording of the replay.
void RunPlayer::TakeOver() {
    if (tookOver_) return;
    tookOver_ = true;
    if (auto* body = object().GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
    if (auto* vehicle = object().GetComponent<vehiclekit::Vehicle>()) vehicle->SetEnabled(false);
    if (auto* recorder = object().GetComponent<RunRecorder>()) {
        recorder->recording = false;
        recorder->keepBestRun = false;
    }
}

void RunPlayer::Pose(const RunSample& s) {
    object().transform().SetPositionAndRotation(s.position, s.rotation);
    auto* vehicle = object().GetComponent<vehiclekit::Vehicle>();
    if (!vehicle) return;
    const auto& wheels = vehicle->wheels();
    const engine::Vec3 up = s.rotation * engine::Vec3::Up();
    for (size_t i = 0; i < wheels.size() && i < s.wheels.size(); ++i) {
        auto* w = wheels[i];
        w->steerAngle = s.wheels[i].steer;
        w->spinAngle = engine::mathf::Repeat(s.wheels[i].spin, 360.0f);
        w->forwardSlip = 0;
        w->UpdateVisual(up, vehicle->suspensionDistance, 0);
    }
}

void RunPlayer::FixedUpdate() {
    if (!playing_) return;
    // The pose the recorded car had at the end of this step.
    Pose(playback_.SampleAt(time() + engine::Time::fixedDeltaTime()));
}

void RunPlayer::LateUpdate() {
    if (!playing_) return;
    // Between steps (a window's frames are shorter than a step) the car is shown where it was.
    Pose(playback_.SampleAt(time()));
}

} // namespace game
