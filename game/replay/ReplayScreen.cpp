/*
 * Plays the recorded run back with a copy of the player's car while the real car, the popup and
 * the camera's followers are held. Open collects what it switches off, Update reads input and
 * moves the clock, and LateUpdate poses the copy and places the camera at the clock's time. Close
 * only asks for the end; the next LateUpdate puts everything back. Time is unscaled throughout, so
 * the replay also runs while the game's time scale is zero.
 */
#include "game/replay/ReplayScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/replay/GhostCar.h"
#include "game/replay/RunRecorder.h"
#include "vehiclekit/Vehicle.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr float kChaseBack = 7.0f, kChaseUp = 2.6f, kChaseRate = 6.0f;    // m, m, 1/s
constexpr float kSpotSide = 9.0f, kSpotUp = 2.5f;                         // m
constexpr float kOrbitRadius = 8.0f, kOrbitUp = 3.0f, kOrbitRate = 35.0f; // m, m, degrees/s
constexpr float kLookUp = 0.8f;                                           // m above the car's origin
// The camera's own followers, switched off while the replay places it.
constexpr const char* kCameraFollowers[] = {"OrbitCamera", "SmoothFollow", "BasicCameraInput",
                                            "CameraDragHandler"};

bool Pressed(std::string_view key, std::string_view padButton) {
    return engine::Input::GetKeyDown(key) || engine::Input::GetGamepadButtonDown(padButton);
}
bool Held(std::string_view key, std::string_view padButton) {
    return engine::Input::GetKey(key) || engine::Input::GetGamepadButton(padButton);
}

} // namespace

void ReplayScreen::Register(engine::TypeBuilder<ReplayScreen>& t) {
    t.field("timeText", &ReplayScreen::timeText)
        .field("viewText", &ReplayScreen::viewText)
        .field("speedText", &ReplayScreen::speedText)
        .field("ringsText", &ReplayScreen::ringsText)
        .field("scrubRate", &ReplayScreen::scrubRate)
        .field("stepSeconds", &ReplayScreen::stepSeconds)
        .field("time", &ReplayScreen::time)
        .field("paused", &ReplayScreen::paused)
        .field("slow", &ReplayScreen::slow)
        .field("view", &ReplayScreen::view)
        .op("Close", &ReplayScreen::Close)
        .op("TogglePause", &ReplayScreen::TogglePause)
        .op("ToggleSlowMotion", &ReplayScreen::ToggleSlowMotion)
        .op("NextView", &ReplayScreen::NextView)
        .op("StepBack", &ReplayScreen::StepBack)
        .op("StepForward", &ReplayScreen::StepForward);
}

const char* ReplayScreen::ViewName(View v) {
    switch (v) {
    case View::Chase:
        return "chase";
    case View::Trackside:
        return "trackside";
    case View::Orbit:
        return "orbit";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a view is added without a name.
    return "chase";
}

// Tries a spot to the right of the car's path every `kSpotSeconds` of the run and returns the one
// nearest to the car now. The result depends only on the run and the position, so scrubbing
// backwards gives the same cameras as playing forwards. An empty run gives the car's own position.
engine::Vec3 ReplayScreen::TracksideSpot(const RunPlayback& run, const engine::Vec3& carPosition) {
    engine::Vec3 best = carPosition;
    if (run.empty()) return best;
    float bestDistance = std::numeric_limits<float>::max();
    // The small slack keeps rounding in the summed `t` from dropping a spot that falls right at
    // the end of the run.
    for (float t = 0; t <= run.duration() + 1e-3f; t += kSpotSeconds) {
        const RunSample s = run.SampleAt(t);
        const engine::Vec3 spot =
            s.position + (s.rotation * engine::Vec3::Right()) * kSpotSide + engine::Vec3::Up() * kSpotUp;
        const float d = (spot - carPosition).SqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = spot;
        }
    }
    return best;
}

// Returns false before changing anything when there are fewer than two samples, so the caller's
// popup stays as it was.
bool ReplayScreen::Open(engine::Object* popup) {
    auto* recorder = RunRecorder::Find();
    if (!recorder || recorder->run().samples.size() < 2) {
        engine::Log::Warning("replay: no recorded run to play");
        return false;
    }
    playback_ = RunPlayback(recorder->Finish());
    // A fresh clock starts at time 0, neither paused nor slow, whatever the last replay was left
    // at.
    clock_ = ReplayClock(playback_.duration());
    view_ = View::Chase;
    car_ = &recorder->object();
    looks_ = CarLooks::Copy(recorder->object(), "Replay Car", 1);
    popup_ = popup;
    HidePopup(true);
    HoldCar(true);
    HoldCamera();
    // HidePopup, HoldCar and HoldCamera list only parts that are enabled now, and this loop
    // switches them off together. Closing can then enable the whole list without waking a part
    // that was already off.
    for (auto& part : heldParts_)
        if (auto* c = part.get()) c->SetEnabled(false);
    if (auto* ghost = GhostCar::Find(); ghost && ghost->car()) ghost->car()->SetActive(false);
    open_ = true;
    closing_ = false;
    snap_ = true;
    object().SetActive(true);
    ShowState();
    engine::Log::Info(fmt::format("replay: {:.2f} s of {}", playback_.duration(), playback_.header().level));
    return true;
}

void ReplayScreen::Close() {
    if (open_) closing_ = true;
}

void ReplayScreen::TogglePause() {
    clock_.paused = !clock_.paused;
    ShowState();
}
void ReplayScreen::ToggleSlowMotion() {
    clock_.slow = !clock_.slow;
    ShowState();
}
void ReplayScreen::NextView() {
    // The 3 must equal the number of views in the enum. After the last view, (2 + 1) % 3 gives 0,
    // the first one again.
    view_ = View((int(view_) + 1) % 3);
    // A new view starts at its place at once instead of gliding over from the old one.
    snap_ = true;
    ShowState();
}
void ReplayScreen::StepBack() {
    clock_.Scrub(-stepSeconds);
    ShowState();
}
void ReplayScreen::StepForward() {
    clock_.Scrub(stepSeconds);
    ShowState();
}

// The player's car stands still and unseen while its copy drives the run.
void ReplayScreen::HoldCar(bool hold) {
    engine::Object* car = car_.get();
    if (!car) return;
    auto* body = car->GetComponent<engine::Rigidbody>();
    // Remembered only when holding, so that releasing brings back a body that was kinematic before
    // the replay.
    if (body && hold) wasKinematic_ = body->isKinematic();
    if (body) body->SetKinematic(hold || wasKinematic_);
    if (hold) {
        if (auto* v = car->GetComponent<vehiclekit::Vehicle>(); v && v->enabled()) heldParts_.emplace_back(v);
        for (auto* r : car->GetComponentsInChildren<engine::MeshRenderer>())
            if (r->enabled()) heldParts_.emplace_back(r);
    }
}

// The popup stays open under the replay, unseen: the game goes on knowing its result is shown (the
// back key does not pause it), and the popup's own back key waits for the replay to close.
void ReplayScreen::HidePopup(bool hide) {
    engine::Object* popup = popup_.get();
    if (!popup) return;
    if (hide) {
        hiddenPopupParts_.clear();
        for (const auto& child : popup->children())
            if (child->activeSelf() && child->GetComponent<engine::RectTransform>()) // what it draws
                hiddenPopupParts_.emplace_back(child.get());
        // The backdrop sits on the popup object itself, which has to stay active, so the component
        // is switched off instead. It goes into `heldParts_` and comes back with that list, not
        // through this method.
        if (auto* backdrop = popup->GetComponent<engine::Image>(); backdrop && backdrop->enabled())
            heldParts_.emplace_back(backdrop);
    }
    for (auto& part : hiddenPopupParts_)
        if (auto* o = part.get()) o->SetActive(!hide);
    if (!hide) hiddenPopupParts_.clear();
}

// Only lists the followers; Open disables them. Otherwise they would go on moving the camera that
// PlaceCamera sets.
void ReplayScreen::HoldCamera() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    for (const char* type : kCameraFollowers)
        if (auto* c = camera->object().GetComponent(type); c && c->enabled()) heldParts_.emplace_back(c);
}

void ReplayScreen::ReadInput() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (Pressed("space", "a")) TogglePause();
    if (Pressed("s", "x")) ToggleSlowMotion();
    if (Pressed("c", "y")) NextView();
    // Scrubbing adds to normal playback in the same frame: holding left moves the clock by
    // `-scrubRate * dt`, and Advance then adds its own step unless paused.
    if (Held("left", "dpleft")) clock_.Scrub(-scrubRate * dt);
    if (Held("right", "dpright")) clock_.Scrub(scrubRate * dt);
    if (Pressed("back", "b")) Close();
}

void ReplayScreen::Update() {
    if (!open_ || closing_) return;
    // Input is read before the clock moves, so a pause takes effect in the frame of the key press.
    ReadInput();
    clock_.Advance(engine::Time::unscaledDeltaTime());
    ShowState();
}

void ReplayScreen::LateUpdate() {
    if (!open_) return;
    if (closing_) {
        // Here and not in Update: the popup shown again must not take this frame's back key too.
        open_ = closing_ = false;
        looks_.Destroy();
        // Gives the body its old kinematic state back; the vehicle script and the renderers return
        // with the list below.
        HoldCar(false);
        for (auto& part : heldParts_)
            if (auto* c = part.get()) c->SetEnabled(true);
        // Must be emptied, or the next Open would add to it and later enable parts that have since
        // been switched off for other reasons.
        heldParts_.clear();
        if (auto* ghost = GhostCar::Find(); ghost && ghost->car()) ghost->car()->SetActive(true);
        HidePopup(false);
        object().SetActive(false);
        return;
    }
    const RunSample s = playback_.SampleAt(clock_.time);
    looks_.Pose(s);
    PlaceCamera(s, engine::Time::unscaledDeltaTime(), snap_);
    // Cleared only after a camera placement, so a view change made in Update is still seen here.
    snap_ = false;
}

void ReplayScreen::PlaceCamera(const RunSample& s, float dt, bool snap) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Transform& cam = camera->object().transform();
    const engine::Vec3 look = s.position + engine::Vec3::Up() * kLookUp;
    engine::Vec3 at;
    switch (view_) {
    case View::Chase: {
        engine::Vec3 back = s.rotation * engine::Vec3::Forward();
        // Dropping the height keeps the camera level behind a car that pitches or jumps. A car
        // pointing straight up or down leaves no flat direction, and world forward stands in for
        // it.
        back.y = 0;
        back = back.SqrMagnitude() > 1e-6f ? back.Normalized() : engine::Vec3::Forward();
        const engine::Vec3 wanted = s.position - back * kChaseBack + engine::Vec3::Up() * kChaseUp;
        // The exponential form closes the gap at the same pace at any frame rate: at 60 frames a
        // second it covers about 0.095 of the distance per frame. A snap uses 1 and lands exactly
        // on the wanted place.
        const float f = snap ? 1.0f : 1.0f - std::exp(-kChaseRate * dt);
        at = cam.position() + (wanted - cam.position()) * f;
        break;
    }
    case View::Trackside:
        at = TracksideSpot(playback_, s.position);
        break;
    case View::Orbit: {
        // Turns by real time and not by the clock, so the camera keeps circling while the replay
        // is paused. At 35 degrees a second a full turn takes about 10.3 seconds.
        orbitAngle_ = std::fmod(orbitAngle_ + kOrbitRate * dt, 360.0f);
        const float a = orbitAngle_ * engine::kDeg2Rad;
        at = s.position + engine::Vec3{std::sin(a) * kOrbitRadius, kOrbitUp, std::cos(a) * kOrbitRadius};
        break;
    }
    }
    const engine::Vec3 forward = look - at;
    // With the camera on the looked-at point there is no direction to face, so it keeps its last
    // pose.
    if (forward.SqrMagnitude() < 1e-6f) return;
    cam.SetPositionAndRotation(at, engine::Quat::LookRotation(forward, engine::Vec3::Up()));
}

// Copies the clock and view into the registered fields and the texts. Every action that changes
// one of them calls this, so the display also follows while paused.
void ReplayScreen::ShowState() {
    time = clock_.time;
    paused = clock_.paused;
    slow = clock_.slow;
    view = ViewName(view_);
    int rings = 0, passed = 0;
    // Counted afresh each time, since scrubbing back must lower the number. With rings 0 to 3
    // passed at 0, 4, 9 and 14 seconds, a clock at 9 shows 2 / 3.
    for (const auto& e : playback_.run().events) {
        if (e.kind != RunEventKind::Ring || e.value < 1) continue; // ring 0 is the start, as the HUD counts
        ++rings;
        if (e.time <= clock_.time) ++passed;
    }
    if (timeText) timeText->text = fmt::format("{:.2f} / {:.2f}", clock_.time, clock_.duration);
    if (viewText) {
        std::string name = view;
        // Works for the letters a to z only; a view name with a space or a capital would come out
        // garbled.
        for (char& c : name)
            c = char(c - 'a' + 'A');
        viewText->text = name;
    }
    // Paused wins over slow motion, because both flags can be set at once.
    if (speedText) speedText->text = paused ? "PAUSED" : slow ? "SLOW MOTION" : "";
    if (ringsText) ringsText->text = fmt::format("RINGS {} / {}", passed, rings);
}

} // namespace game
