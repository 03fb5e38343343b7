/*
 * Turns a car's motion into score, boost, banner text and stored statistics, one physics step at a
 * time. FixedUpdate first works out whether the car is settling after a teleport, bouncing or
 * crashing, then runs the drift, jump and flip steps and joins their texts into stuntString. The
 * steps lean on that order through shared state: bounce_ is set before they run, and wheelsTime_
 * is brought up to date after them. A finished drift or jump is stored and scored before its
 * values are zeroed.
 */
#include "game/car/stunts/StuntDetect.h"

#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "game/car/stunts/StuntManager.h"
#include "game/common/StoredKeys.h"
#include "vehiclekit/Vehicle.h"
#include "vehiclekit/VehicleEngine.h"
#include "vehiclekit/Wheel.h"

#include <algorithm>
#include <cmath>

namespace game {

using ::engine::PlayerPrefs;
using ::engine::Vec3;

namespace {
constexpr float kDriftSideSpeed = 5;      // m/s sideways that counts as sliding
constexpr float kSquareGroundCos = 0.85f; // car tilted up to about 30 degrees to the ground under it
// A take-off counts as a jump once the car has been on its wheels this long: a tumbling car that
// touches down on them for a moment and bounces on is still crashing, and its airtimes are not
// stunts at all.
constexpr float kSettledOnWheels = 0.1f;

void AddStat(const game::FloatKey& key, float amount) {
    game::WritePref(key, game::ReadPref(key) + amount);
}
void RaiseStat(const game::FloatKey& key, float value) {
    // Keeps a record: a value that only equals or falls below the stored one is not written.
    if (value > game::ReadPref(key)) game::WritePref(key, value);
}
std::string Metres(const char* label, float metres) {
    return label + ::engine::FormatFloat(metres, "n0") + " m";
}
// Standing on its wheels: a wheel touches ground that lies square under the car (the road, a
// banked wall), not the car on its side or roof with a wheel reaching the ground sideways.
bool OnItsWheels(const vehiclekit::Vehicle& car) {
    ::engine::Vec3 up = car.transform().up();
    // One square contact is enough. With no wheel grounded the answer is false, so this also fails
    // in the air.
    for (const vehiclekit::Wheel* w : car.wheels())
        if (w->grounded && ::engine::Dot(w->contactNormal, up) > kSquareGroundCos) return true;
    return false;
}
} // namespace

// Only the settings are copied. Everything else takes its in-class initial value, and vp_ stays
// empty until Awake finds the copy's own Vehicle.
StuntDetect::StuntDetect(const StuntDetect& o)
    : ::engine::Component(o), detectDrift(o.detectDrift), detectJump(o.detectJump),
      detectFlips(o.detectFlips), engine(o.engine) {}

void StuntDetect::Awake() {
    vp_ = GetComponent<vehiclekit::Vehicle>();
}

void StuntDetect::AddBoost(float amount) {
    if (auto* e = engine.get()) e->AddBoost(amount);
}

void StuntDetect::FixedUpdate() {
    vehiclekit::Vehicle* car = vp_.get();
    if (!car) return;
    const StuntSettings& set = StuntManager::current();
    StepScale k{::engine::Engine::Current().time().timeScale, car->stepFactor(),
                ::engine::Time::fixedDeltaTime()};
    bool crashing = car->crashing();
    // Cleared before the jump and flip steps, so both resume on the very step a wheel touches
    // down. A chassis contact alone does not end the settling.
    if (settling_ && car->groundedWheels() > 0) settling_ = false;
    NoteTakeOff(*car);
    if (detectDrift && !crashing)
        DriftStep(*car, set, k);
    else
        DropDrift();
    if (detectJump && !crashing) {
        JumpStep(*car, set, k);
    } else {
        jumpDist = jumpTime = 0;
        jumpString.clear();
    }
    if (detectFlips && !crashing) {
        FlipStep(*car, set, k);
    } else {
        stunts.clear();
        flipString.clear();
    }
    // Runs after the flip step, so on landing CleanAirtime still sees the time gathered before
    // take-off. The value is frozen in the air and falls to zero on a ground step off the wheels.
    if (!car->airborne()) wheelsTime_ = OnItsWheels(*car) ? wheelsTime_ + k.dt : 0.0f;
    if (crashing) {
        stuntString = "Crashed";
        return;
    }
    std::string sep = !jumpString.empty() && !flipString.empty() ? " \n " : "";
    stuntString = driftString + jumpString + sep + flipString;
}

void StuntDetect::DropDrift() {
    drifting = false;
    driftDist = driftScore = 0;
    driftString.clear();
}

void StuntDetect::DriftStep(vehiclekit::Vehicle& car, const StuntSettings& set, const StepScale& k) {
    float vx = std::fabs(car.localVelocity().x);
    // Leaving the wheels ends a drift at once, without the hold-over. Otherwise a slide refills
    // the hold-over, which drains by 100 per second at normal time scale: a driftConnectDelay of
    // 50 joins slides up to half a second apart.
    if (!OnItsWheels(car))
        endDriftTime = 0;
    else if (vx > kDriftSideSpeed)
        endDriftTime = set.driftConnectDelay;
    else
        endDriftTime = std::max(0.0f, endDriftTime - k.s * k.F);
    // With a driftConnectDelay of zero this is never true, so no drift is ever counted.
    drifting = endDriftTime > 0;
    if (drifting) {
        checkDrift = true;
        driftScore += set.driftScoreRate * vx * k.s * k.F;
        driftDist += car.speed() * k.dt;
        driftString = Metres("Drift: ", driftDist);
        AddBoost(set.driftBoostAdd * vx * k.s * 0.0002f * k.F);
        return;
    }
    // Reached on the first step after a drift. Storing comes first because the lines below zero
    // the values; on later steps they add nothing to the score.
    if (checkDrift) {
        StoreStuntsValues();
        checkDrift = false;
    }
    score += driftScore;
    driftDist = driftScore = 0;
    driftString.clear();
}

void StuntDetect::JumpStep(vehiclekit::Vehicle& car, const StuntSettings& set, const StepScale& k) {
    Vec3 here = car.transform().position();
    if (settling_) {
        // The start point follows the car while it drops into place, so the next jump is measured
        // from where it settled.
        jumpStart = here;
        return;
    }
    if (car.airborne() && delay) {
        if (bounce_) { // part of a crash: not shown, no boost, nothing to score
            jumpDist = jumpTime = 0;
            jumpString.clear();
            return;
        }
        checkJump = true;
        jumpDist = ::engine::Distance(jumpStart, here);
        jumpTime += k.dt;
        jumpString = Metres("Jump: ", jumpDist);
        AddBoost(set.jumpBoostAdd * k.s * 0.01f * k.F);
        return;
    }
    // Still false on the first step that gets here, even in the air. That step only records
    // jumpStart, so no distance is measured from an unset point.
    delay = true;
    // What the banner showed is scored and stored, whatever the car comes down on.
    if (checkJump) {
        StoreStuntsValues();
        checkJump = false;
    }
    // Metres and seconds are simply added: 30 m in 2 s at a rate of 10 gives 320. Later ground
    // steps add zero, because both values are cleared below.
    score += (jumpDist + jumpTime) * set.jumpScoreRate;
    AddBoost((jumpDist + jumpTime) * set.jumpBoostAdd * k.s * 0.01f * k.F);
    jumpStart = here;
    jumpDist = jumpTime = 0;
    jumpString.clear();
}

// The first ground step after an airtime decides its flips. Landing and dropping both empty the
// lists, so later ground steps have nothing left to score.
void StuntDetect::FlipStep(vehiclekit::Vehicle& car, const StuntSettings& set, const StepScale& k) {
    if (settling_) return;
    if (car.airborne()) {
        if (bounce_) return; // part of a crash: no flip is tracked or shown
        TrackFlips(car, set, k.dt);
        BuildFlipString();
    } else if (CleanAirtime(car)) {
        LandFlips();
    } else {
        DropFlips(); // the flip ended on the body: nothing scores
    }
}

void StuntDetect::TrackFlips(vehiclekit::Vehicle& car, const StuntSettings& set, float dt) {
    Vec3 w = car.localAngularVelocity().Normalized();
    // Each definition starts at most one entry per airtime, matched by name, so two definitions
    // sharing a name would count as one flip. The copy made here starts with zero progress.
    for (const Stunt& d : set.stunts) {
        bool known = std::any_of(stunts.begin(), stunts.end(), [&](auto& s) { return s->name == d.name; });
        if (!known && ::engine::Dot(w, d.rotationAxis) >= d.precision)
            stunts.push_back(std::make_shared<Stunt>(d));
    }
    // The full turning speed counts, not just the part about the flip's axis. At 5 rad/s and a
    // 0.02 s step this is 0.1 rad, so a 360 degree turn takes 63 steps.
    float turned = car.angularVelocity().Magnitude() * dt;
    for (auto& c : stunts) {
        // Progress pauses while the spin strays from the axis and goes on when it returns. With a
        // unit axis, a precision of 0.8 allows about 37 degrees between them.
        if (::engine::Dot(w, c->rotationAxis) >= c->precision) c->progress += turned;
        bool done = std::find(doneStunts.begin(), doneStunts.end(), c) != doneStunts.end();
        if (c->degrees() >= c->angleThreshold && !done) doneStunts.push_back(c);
    }
}

void StuntDetect::BuildFlipString() {
    flipString.clear();
    for (auto& d : doneStunts) {
        float deg = d->degrees();
        std::string suffix;
        // With a threshold of 360, 500 degrees shows the bare name and 800 degrees shows " x2".
        if (deg >= 2 * d->angleThreshold)
            suffix = " x" + std::to_string(int(std::floor(deg / d->angleThreshold)));
        if (!flipString.empty()) flipString += " \n ";
        flipString += d->name + suffix;
    }
}

void StuntDetect::LandFlips() {
    for (auto& c : stunts) {
        float deg = c->degrees();
        // Whole turns only, and zero for a threshold that cannot be divided by. At 360 with rate
        // and multiplier 1, 800 degrees scores 800 x 2 = 1600, while 300 degrees scores nothing
        // but still adds boost.
        float turns = c->angleThreshold > 0 ? std::floor(deg / c->angleThreshold) : 0.0f;
        score += deg * c->scoreRate * turns * c->multiplier;
        AddBoost(deg * c->boostAdd * c->multiplier * 0.01f);
    }
    stunts.clear();
    doneStunts.clear();
    flipString.clear();
}

void StuntDetect::NoteTakeOff(const vehiclekit::Vehicle& car) {
    bool airborne = car.airborne();
    // Decided only on the step the car leaves the ground and kept for the whole airtime.
    // wheelsTime_ starts at 1, so a new car's first airtime is not taken for a bounce.
    if (airborne && !inAir_) bounce_ = wheelsTime_ < kSettledOnWheels;
    inAir_ = airborne;
}

bool StuntDetect::CleanAirtime(const vehiclekit::Vehicle& car) const {
    return wheelsTime_ >= kSettledOnWheels && OnItsWheels(car);
}

void StuntDetect::DropFlips() {
    stunts.clear();
    doneStunts.clear();
    flipString.clear();
}

void StuntDetect::Teleported() {
    DropDrift();
    // The score already earned stays. The hold-over is zeroed as well, or the old drift could
    // carry on at the new place.
    endDriftTime = 0;
    checkDrift = false;
    jumpDist = jumpTime = 0;
    jumpString.clear();
    checkJump = false;
    DropFlips();
    stuntString.clear();
    settling_ = true;
}

// Totals grow by the current values and the single records rise to them. Each call adds the values
// again, so they must be zeroed after it.
void StuntDetect::StoreStuntsValues() {
    AddStat(game::keys::JumpDistance, jumpDist);
    AddStat(game::keys::TotalDrift, driftScore);
    AddStat(game::keys::DriftDistance, driftDist);
    RaiseStat(game::keys::SingleDrift, driftScore);
    RaiseStat(game::keys::SingleDriftDistance, driftDist);
    RaiseStat(game::keys::SingleJumpDistance, jumpDist);
}

void StuntDetect::Register(::engine::TypeBuilder<StuntDetect>& t) {
    t.field("detectDrift", &StuntDetect::detectDrift)
        .field("detectJump", &StuntDetect::detectJump)
        .field("detectFlips", &StuntDetect::detectFlips)
        .field("engine", &StuntDetect::engine)
        .field("score", &StuntDetect::score)
        .field("jumpDist", &StuntDetect::jumpDist)
        .field("jumpTime", &StuntDetect::jumpTime)
        .field("jumpString", &StuntDetect::jumpString)
        .field("stuntString", &StuntDetect::stuntString);
    t.op("StoreStuntsValues", &StuntDetect::StoreStuntsValues).op("Teleported", &StuntDetect::Teleported);
}

} // namespace game
