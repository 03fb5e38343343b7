/*
 * Turns irregularly timed physics steps into evenly spaced samples and a time-ordered event list.
 * Awake sets the clock's zero and Start looks up the car's parts and fills the header; from then
 * on FixedUpdate captures a pose, adds the samples that have fallen due and compares the car and
 * level with the step before. The size of run_.samples doubles as the sample counter, so adding or
 * dropping a sample elsewhere would shift all later times. Once finished_ is set FixedUpdate does
 * nothing more, and LateUpdate hands the run to KeepIfBest.
 */
#include "game/replay/RunRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Platform.h"
#include "game/car/stunts/StuntDetect.h"
#include "game/common/LevelRecords.h"
#include "game/common/StoredKeys.h"
#include "game/common/Tags.h"
#include "game/mission/LevelManager.h"
#include "game/replay/RunFile.h"
#include "vehiclekit/Vehicle.h"
#include "vehiclekit/VehicleEngine.h"
#include "vehiclekit/Wheel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace game {

namespace {
constexpr float kBrakeLight = 0.05f; // brake input that lights the brake lights
}

void RunRecorder::Register(engine::TypeBuilder<RunRecorder>& t) {
    t.field("recording", &RunRecorder::recording).field("keepBestRun", &RunRecorder::keepBestRun);
}

// The tagged car's own recorder comes first; the scene-wide search serves when there is no tagged
// car or it carries no recorder.
RunRecorder* RunRecorder::Find() {
    if (auto* car = engine::Engine::Current().FindWithTag(tags::Car))
        if (auto* r = car->GetComponent<RunRecorder>()) return r;
    return engine::FindObjectOfType<RunRecorder>();
}

void RunRecorder::Awake() {
    start_ = engine::Engine::Current().time().fixedTime;
}

void RunRecorder::Start() {
    auto& car = object();
    vehicle_ = car.GetComponent<vehiclekit::Vehicle>();
    engine_ = car.GetComponentInChildren<vehiclekit::VehicleEngine>(true);
    stunts_ = car.GetComponentInChildren<StuntDetect>(true);
    level_ = engine::FindObjectOfType<LevelManager>();
    RunHeader& h = run_.header;
    h.level = engine::Engine::Current().activeScene().name();
    h.levelNumber = level_ ? LevelManager::LevelNumber() : 0;
    h.car = car.name;
    h.carIndex = ReadPref(keys::CarSelected);
    h.gameVersion = engine::Platform::version();
    // The stunt setting wins over the level: with it set, a scene that has a LevelManager still
    // counts as Stunt.
    h.mode = ReadPref(keys::IsStuntMode) ? RunMode::Stunt : (level_ ? RunMode::Career : RunMode::FreeRide);
    h.sampleRate = kSampleRate;
    h.wheelCount = vehicle_ ? std::min(vehicle_->wheelCount(), kMaxRunWheels) : 0;
    // The size of spin_ limits how many wheels Capture records, so it has to match wheelCount.
    // Without a vehicle both are 0 and the samples hold no wheels.
    spin_.assign(size_t(h.wheelCount), 0.0f);
    // Room for two minutes (25 x 120 = 3000 samples); a longer run makes the vector grow.
    run_.samples.reserve(size_t(kSampleRate) * 120);
    // Read before the run can change it, so that KeepIfBest can tell a new record from an old one.
    if (h.levelNumber > 0) bestAtStart_ = BestTime(h.levelNumber);
}

float RunRecorder::runTime() const {
    // Subtracted as doubles and narrowed afterwards, so a late spawn on a long-running clock
    // doesn't cost the run time its precision.
    return float(engine::Engine::Current().time().fixedTime - start_);
}

// Call it once per physics step: the wheel angles are summed up in spin_, so a second call would
// turn the wheels twice.
void RunRecorder::Capture(float t, Pose& p) {
    p.time = t;
    p.sample.wheels.clear();
    const auto& tr = object().transform();
    p.sample.position = tr.position();
    p.sample.rotation = tr.rotation();
    if (auto* v = vehicle_.get()) {
        const auto& wheels = v->wheels();
        const float dt = engine::Time::fixedDeltaTime();
        for (size_t i = 0; i < spin_.size() && i < wheels.size(); ++i) {
            const auto* w = wheels[i];
            // Slip speed over radius gives radians a second. At 10 m/s, a 0.5 m radius and a 0.02
            // s step the wheel gains 20 x 57.3 x 0.02, about 22.9 degrees. The 0.01 floor avoids a
            // division by zero.
            spin_[i] += w->forwardSlip / std::max(w->radius, 0.01f) * engine::kRad2Deg * dt;
            p.sample.wheels.push_back({spin_[i], w->steerAngle});
        }
        p.sample.brake = v->brake() > kBrakeLight;
    }
    p.sample.boost = engine_ && engine_->boosting;
}

// Adds exactly one sample, which the loop in FixedUpdate relies on to end. With steps at 0.030 and
// 0.050 s and a sample due at 0.040 s, f is 0.5 and the pose lies halfway. Two poses of the same
// time, as on the first step, give f = 1 and so the current pose.
void RunRecorder::AddSample(const Pose& before, const Pose& now, float at) {
    const float span = now.time - before.time;
    const float f = span > 0 ? std::clamp((at - before.time) / span, 0.0f, 1.0f) : 1.0f;
    if (f > 0.999f || f < 0.001f) { // the sample time is a step's (at 50 steps a second, every other one)
        run_.samples.push_back(f < 0.001f ? before.sample : now.sample);
        return;
    }
    RunSample s;
    s.position = engine::Lerp(before.sample.position, now.sample.position, f);
    s.rotation = engine::Quat::Slerp(before.sample.rotation, now.sample.rotation, f);
    // Starts from the current wheels, so a wheel the earlier pose lacks keeps its current angles.
    s.wheels = now.sample.wheels;
    for (size_t i = 0; i < s.wheels.size() && i < before.sample.wheels.size(); ++i) {
        s.wheels[i].spin = engine::mathf::Lerp(before.sample.wheels[i].spin, now.sample.wheels[i].spin, f);
        s.wheels[i].steer = engine::mathf::Lerp(before.sample.wheels[i].steer, now.sample.wheels[i].steer, f);
    }
    // Lights are on or off and cannot be blended, so they come from the nearer step; an exact
    // middle takes the later one.
    const Pose& nearest = f < 0.5f ? before : now;
    s.boost = nearest.sample.boost;
    s.brake = nearest.sample.brake;
    run_.samples.push_back(std::move(s));
}

void RunRecorder::FixedUpdate() {
    if (!recording || finished_) return;
    const float t = runTime();
    Capture(t, now_);
    const Pose& now = now_;
    // Every sample time passed since the last step, each from the two steps around it.
    for (;;) {
        // Worked out from the count instead of adding up intervals, so rounding doesn't build up:
        // with 3 samples stored the next is due at 3 / 25 = 0.12 s.
        const float at = float(run_.samples.size()) / float(kSampleRate);
        // The small tolerance lets a step that rounding puts just short of a sample time still
        // supply that sample.
        if (at > t + 1e-4f) break;
        AddSample(haveLast_ ? last_ : now, now, at);
    }
    // Swapping passes the wheel buffers back and forth without allocating. From here on the
    // reference `now` names the older pose, so it must not be used below.
    std::swap(last_, now_);
    haveLast_ = true;
    // Events go before the outcome, so a ring passed in the winning step is listed ahead of the
    // win.
    NoteEvents(t);
    NoteOutcome(t);
    if ((outcomeTime_ >= 0 && t >= outcomeTime_ + kTail) || t >= kMaxSeconds) Finish();
}

void RunRecorder::AddEvent(float t, RunEventKind kind, int value) {
    run_.events.push_back({t, kind, value});
}

void RunRecorder::NoteEvents(float t) {
    // Compares counts, so a step in which several rings are added notes one event, with the last
    // ring's index. A falling count is just taken over.
    if (auto* level = level_.get(); level && level->collectedRings != rings_) {
        if (level->collectedRings > rings_) AddEvent(t, RunEventKind::Ring, level->lastRingPassed);
        rings_ = level->collectedRings;
    }
    auto* v = vehicle_.get();
    if (!v) return;
    if (v->crashing() && !crashing_) AddEvent(t, RunEventKind::Crash);
    crashing_ = v->crashing();
    if (auto* s = stunts_.get()) {
        if (s->drifting && !drifting_) AddEvent(t, RunEventKind::Drift);
        drifting_ = s->drifting;
    }
    const bool air = v->airborne();
    if (air && !inAir_) takeOff_ = t;
    // A take-off at 12.0 s and a landing at 12.8 s give a jump of 800 ms, while a hop under
    // kMinAirtime leaves no event. A car still in the air when recording ends adds none either.
    if (!air && inAir_ && t - takeOff_ >= kMinAirtime) {
        // Noted at the landing, dated at the take-off: keep the list in time order.
        RunEvent jump{takeOff_, RunEventKind::Jump, int(std::lround((t - takeOff_) * 1000))};
        // Finds the place after events of the same or an earlier time, so a ring passed in mid-air
        // ends up behind the jump.
        auto at = std::upper_bound(run_.events.begin(), run_.events.end(), jump.time,
                                   [](float time, const RunEvent& e) { return time < e.time; });
        run_.events.insert(at, jump);
    }
    inAir_ = air;
}

void RunRecorder::NoteOutcome(float t) {
    auto* level = level_.get();
    // The first outcome stands: later changes of the level neither replace it nor move the end of
    // the tail.
    if (!level || outcomeTime_ >= 0) return;
    if (level->won()) {
        run_.header.outcome = RunOutcome::Won;
        AddEvent(t, RunEventKind::Won);
    } else if (level->gameover) {
        run_.header.outcome = RunOutcome::Lost;
        AddEvent(t, RunEventKind::Lost);
    } else {
        return;
    }
    outcomeTime_ = t;
    run_.header.runTime = t;
}

void RunRecorder::LateUpdate() {
    if (finished_) KeepIfBest();
}

const RunRecording& RunRecorder::Finish() {
    if (!finished_) {
        // Has to run before finished_ is set and the run time is chosen, since a win found here
        // supplies its own run time.
        NoteOutcome(runTime()); // an outcome of the last step, which no step has looked at yet
        finished_ = true;
        if (outcomeTime_ < 0) run_.header.runTime = run_.duration();
    }
    return run_;
}

// The level's records have stored a new best time for this run (they do so at the win): the run
// becomes the level's ghost.
void RunRecorder::KeepIfBest() {
    const int level = run_.header.levelNumber;
    if (!finished_ || bestChecked_ || !keepBestRun || level <= 0 || run_.header.outcome != RunOutcome::Won)
        return;
    // Set before the write, so a failed write is reported once and not tried again on each frame.
    bestChecked_ = true;
    const float best = BestTime(level);
    // An unchanged best means this run didn't beat it: 41.5 at the start and 39.8 now keeps the
    // run, 41.5 both times doesn't.
    if (best <= 0 || best == bestAtStart_) return;
    const std::string path = BestRunPath(level);
    std::string error;
    if (WriteRunFile(path, run_, &error))
        engine::Log::Info(
            fmt::format("replay: the run of {} ({}) is kept as its ghost (runs/{} in the data folder)",
                        run_.header.level, TimeText(best), std::filesystem::path(path).filename().string()));
    else
        engine::Log::Error("replay: cannot keep the best run: " + error);
}

} // namespace game
