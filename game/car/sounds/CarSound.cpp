/*
 * Drives the volume and pitch of the car's sounds from its throttle, tyre slip, boost and
 * landings. Start applies the stored sound switch, then takes four of the sources together with
 * their template volumes; Update scales those volumes each frame. Muting is kept apart from this:
 * it sets only the mute flag, so levels go on easing while the car is muted.
 */
#include "game/car/sounds/CarSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/store/PlayerPrefs.h"
#include "game/common/StoredKeys.h"
#include "vehiclekit/Vehicle.h"
#include "vehiclekit/VehicleEngine.h"
#include "vehiclekit/Wheel.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Eased levels, per second: the engine's load, a loop fading in and out.
constexpr float kLoadRate = 5;
constexpr float kFadeIn = 10, kFadeOut = 4;
} // namespace

CarSound::Driven CarSound::Take(const engine::Ref<engine::Object>& holder) {
    Driven d;
    if (holder) d.source = holder->GetComponent<engine::AudioSource>();
    if (d.source) d.fullVolume = d.source->volume;
    return d;
}

void CarSound::Start() {
    if (ReadPref(keys::Sound) == 1)
        SoundON();
    else
        SoundOff();
    car_ = GetComponentInParent<vehiclekit::Vehicle>();
    engine_ = Take(engine);
    screech_ = Take(tirescreech);
    boost_ = Take(boostsnd);
    wheel_ = Take(wheelsnd);
    // Silenced only after Take has read the template volumes; the other way round, fullVolume
    // would be 0 and the loops could not be heard again.
    if (screech_.source) screech_.source->volume = 0;
    if (boost_.source) boost_.source->volume = 0;
}

void CarSound::SoundON() {
    SetMute(false);
}

void CarSound::SoundOff() {
    SetMute(true);
}

void CarSound::SetMute(bool mute) {
    // Goes through the holder objects, not the Driven entries, so it works before Take has run and
    // also reaches the crash and glass sources.
    for (auto* source : {&tirescreech, &wheelsnd, &crashsnd, &boostsnd, &glassbreaksnd, &engine})
        if (*source)
            if (auto* audio = (*source)->GetComponent<engine::AudioSource>()) audio->mute = mute;
}

float CarSound::TyreSlip(const vehiclekit::Vehicle& car) {
    float most = 0;
    for (const vehiclekit::Wheel* w : car.wheels()) {
        if (!w->grounded) continue;
        bool locked = w->handbrake && car.handbrake() > 0.5f;
        // The largest slip counts, not the sum: one sliding tyre is enough for a full screech.
        most = std::max(most, std::fabs(w->sideSlip) + (locked ? std::fabs(w->forwardSlip) : 0.0f));
    }
    return most;
}

float CarSound::ScreechLevel(float slip) const {
    // With the defaults, slip 6.5 lies halfway between 3.5 and 9.5 and gives 0.5.
    return engine::mathf::InverseLerp(screechSlip, screechSlip + screechRange, slip);
}

void CarSound::Update() {
    if (!car_) return;
    float dt = engine::Time::deltaTime();
    if (dt <= 0) return; // paused: the listener is silent, nothing moves
    DriveEngine(*car_, dt);
    float screech = ScreechLevel(TyreSlip(*car_));
    DriveLoop(screech_, screech, kFadeIn, kFadeOut, dt);
    // The pitch runs from 0.9 to 1.1 and follows the unsmoothed target, while the volume is eased.
    if (screech_.source) screech_.source->pitch = 0.9f + 0.2f * screech;
    const vehiclekit::VehicleEngine* e = car_->engine();
    DriveLoop(boost_, e && e->boosting ? 1.0f : 0.0f, kFadeIn, kFadeOut, dt);
    CheckLanding(*car_, dt);
}

void CarSound::DriveEngine(const vehiclekit::Vehicle& car, float dt) {
    engine::AudioSource* s = engine_.source;
    const vehiclekit::VehicleEngine* e = car.engine();
    if (!s || !e) return;
    // Negative throttle loads the engine as well. The level needs 0.2 s from none to full.
    float load = engine::mathf::Clamp01(std::fabs(car.throttle()));
    engine_.level = engine::mathf::MoveTowards(engine_.level, load, kLoadRate * dt);
    s->pitch = e->targetPitch;
    // With idleVolume 0.55, a template volume of 0.8 and level 0.5, the volume is 0.8 * 0.775 =
    // 0.62.
    s->volume = engine_.fullVolume * (idleVolume + (1 - idleVolume) * engine_.level);
}

// A looping source at `target` (0..1) of its loudest, eased; it plays only while it is heard.
void CarSound::DriveLoop(Driven& d, float target, float up, float down, float dt) {
    if (!d.source) return;
    // From silence to full takes 0.1 s at kFadeIn, and back 0.25 s at kFadeOut.
    d.level = engine::mathf::MoveTowards(d.level, target, (target > d.level ? up : down) * dt);
    d.source->volume = d.fullVolume * d.level;
    if (d.level > 0 && !d.source->isPlaying())
        d.source->Play();
    else if (d.level <= 0 && d.source->isPlaying())
        d.source->Stop();
}

void CarSound::CheckLanding(const vehiclekit::Vehicle& car, float dt) {
    if (car.groundedWheels() == 0) {
        airTime_ += dt;
        // Overwritten on each airborne frame, so the landing is judged by the last speed before a
        // wheel touched.
        fallSpeed_ = std::max(0.0f, -engine::Dot(car.velocity(), car.worldUp()));
        return;
    }
    bool landed = airTime_ >= landingAirTime && fallSpeed_ >= landingSpeed;
    if (landed && wheel_.source) {
        // A fall at 6 m/s plays at half volume. With the defaults the quietest thump is 4.5 / 12 =
        // 0.375, so the 0.3 floor matters only with other settings.
        wheel_.source->volume = wheel_.fullVolume * std::clamp(fallSpeed_ / landingFullSpeed, 0.3f, 1.0f);
        wheel_.source->Play();
    }
    // Any grounded wheel restarts the count, so short hops do not add up to a landing.
    airTime_ = 0;
    fallSpeed_ = 0;
}

} // namespace game
