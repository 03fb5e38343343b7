#pragma once
// A car's stunt detector, on every car template beside the Vehicle. Every physics step it scores
// drifts (sliding sideways), jumps (time and distance in the air) and flips (turns in the air about
// the axes of the scene's StuntManager), builds the stunt text, feeds boost to the engine and keeps
// six lifetime statistics in the progress store ("TotalDrift", "DriftDistance", "JumpDistance",
// "SingleDrift", "SingleDriftDistance", "SingleJumpDistance"). The car is in the air only while
// neither a wheel nor its chassis touches anything. An airtime that begins as a bounce (the car was
// not settled on its wheels: tumbling, off its roof or side) is part of a crash: no jump or flip is
// shown, boosted or scored for it. A jump from the wheels is shown, and scored and stored on landing
// whatever the car comes down on; a flip scores only when the car comes down on its wheels.
// Template fields: detectDrift, detectJump, detectFlips (booleans) and engine (the car's
// VehicleEngine, by path within the car template; without it no boost is added).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "game/car/stunts/Stunt.h"

#include <memory>
#include <string>
#include <vector>

namespace vehiclekit {
class Vehicle;
class VehicleEngine;
} // namespace vehiclekit

namespace game {

struct StuntSettings;

class StuntDetect : public engine::Component {
public:
    float score = 0;
    // Flips in progress in the current airtime, and those of them that completed a turn (the same
    // entries, so their progress keeps growing in both).
    std::vector<std::shared_ptr<Stunt>> stunts;
    std::vector<std::shared_ptr<Stunt>> doneStunts;
    bool drifting = false;
    float driftDist = 0;
    float driftScore = 0;
    float endDriftTime = 0;
    float jumpDist = 0;
    float jumpTime = 0;
    engine::Vec3 jumpStart{};
    bool delay = false;
    bool detectDrift = true, detectJump = true, detectFlips = true;
    std::string driftString, jumpString, flipString;
    std::string stuntString;
    bool checkDrift = false, checkJump = false;
    engine::Ref<vehiclekit::VehicleEngine> engine;

    StuntDetect() = default;
    // A copy (a spawned car) starts an empty run with the template's settings.
    StuntDetect(const StuntDetect& o);

    void Awake() override;
    void FixedUpdate() override;
    void StoreStuntsValues();
    // The game has moved the car (a checkpoint skip, a respawn, a reset): a drift, jump or flip in
    // progress ends without being scored or stored, and the drop into place until the car is back
    // on its wheels is not a jump or a flip.
    void Teleported();

    static void Register(::engine::TypeBuilder<StuntDetect>& t);

private:
    struct StepScale {
        float s;  // time scale
        float F;  // 100 x physics step length
        float dt; // physics step length
    };
    void DriftStep(vehiclekit::Vehicle& car, const StuntSettings& set, const StepScale& k);
    void JumpStep(vehiclekit::Vehicle& car, const StuntSettings& set, const StepScale& k);
    void FlipStep(vehiclekit::Vehicle& car, const StuntSettings& set, const StepScale& k);
    void TrackFlips(vehiclekit::Vehicle& car, const StuntSettings& set, float dt);
    void LandFlips();
    void DropFlips();
    // At a take-off: whether the airtime begins as a bounce.
    void NoteTakeOff(const vehiclekit::Vehicle& car);
    // The airtime now ending left the ground from the wheels, the car settled on them, and came
    // down on them.
    bool CleanAirtime(const vehiclekit::Vehicle& car) const;
    void BuildFlipString();
    void DropDrift();
    void AddBoost(float amount);

    ::engine::Ref<vehiclekit::Vehicle> vp_;
    bool settling_ = false; // teleported and not yet back on the ground
    float wheelsTime_ = 1;  // s the car has stood on its wheels up to its last ground step
    bool inAir_ = false;    // airborne at the last step
    bool bounce_ = false;   // the current airtime began as a bounce
};

} // namespace game
