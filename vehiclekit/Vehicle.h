#pragma once
// The root of a car. At the start of every physics step it asks its input sources (ControlSource:
// KeyboardInput, FollowAI, the game's on-screen bridge) what drives it and settles one set of
// controls by their rank (CarControls.h); then it runs the wheels, engine and transmission on the
// chassis Rigidbody, and reports how the car moves. The Set... calls write the held controls, which
// stay until a source gives that control. Optional parts are found in the car's hierarchy:
// VehicleEngine, a Transmission (Gearbox or CVTransmission), VehicleDamage, DrivingAssist,
// AirFlipControl, SteeringPresetSetter and the input sources.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "vehiclekit/CarControls.h"

#include <vector>

namespace engine {
class Rigidbody;
class PhysicsWorld;
struct Collision;
template <class T> class TypeBuilder;
} // namespace engine

namespace vehiclekit {

class Wheel;
class VehicleEngine;
class Transmission;
class VehicleDamage;
class DrivingAssist;
class AirFlipControl;
class SteeringPresetSetter;
class FollowAI;
class ControlSource;

class Vehicle : public engine::Component {
public:
    // ---- inputs (clamped on write) ----
    void SetThrottle(float v) { throttle_ = engine::mathf::Clamp(v, -1.0f, 1.0f); }
    void SetBrake(float v) { brake_ = engine::mathf::Clamp(v, -1.0f, 1.0f); }
    void SetSteering(float v) { steering_ = engine::mathf::Clamp(v, -1.0f, 1.0f); }
    void SetHandbrake(float v) { handbrake_ = engine::mathf::Clamp(v, 0.0f, 1.0f); }
    void SetBoost(bool on) { boost_ = on; }
    void SetRoll(float v) { roll_ = engine::mathf::Clamp(v, -1.0f, 1.0f); }
    float throttle() const { return throttle_; }
    float brake() const { return brake_; }
    float steering() const { return steering_; }
    float handbrake() const { return handbrake_; }
    bool boost() const { return boost_; }
    float roll() const { return roll_; }
    CarControls controls() const { return {throttle_, brake_, steering_, handbrake_, boost_, roll_}; }

    // ---- what the car reports ----
    float speed() const;                  // m/s
    engine::Vec3 velocity() const;        // world
    engine::Vec3 localVelocity() const;   // car axes: x sideways, y up, z forward
    engine::Vec3 angularVelocity() const; // world, rad/s
    engine::Vec3 localAngularVelocity() const;
    int groundedWheels() const { return grounded_; }
    // The chassis (not a wheel) touched something in the last physics step: the car lies on its
    // side or roof, scrapes along, or has hit something.
    bool bodyTouching() const;
    // Neither a wheel nor the chassis touches anything.
    bool airborne() const { return grounded_ == 0 && !bodyTouching(); }
    int wheelCount() const { return int(wheels_.size()); }
    bool crashing() const { return crashTimer_ > 0; }
    bool reversing() const { return reversing_; }
    // Opposite of gravity; straight up when gravity is zero.
    engine::Vec3 worldUp() const;
    // 100 x the physics step length (2 at 0.02 s).
    float stepFactor() const;

    // Brake held at a standstill drives backwards (and throttle then brakes).
    bool brakeIsReverse = true;

    // ---- tuning ----
    float maxSteerAngle = 34;     // degrees at standstill
    float steerFalloffSpeed = 45; // m/s at which the lock is halved
    float steerRate = 180;        // degrees per second the wheels turn
    float suspensionDistance = 0.3f;
    float spring = 38000;         // N/m per wheel
    float damper = 4200;          // N s/m per wheel
    float antiRoll = 9000;        // N/m per axle
    float grip = 1.3f;            // friction coefficient of the tyres
    float handbrakeGrip = 0.35f;  // share of side grip left on hand-braked wheels
    float slideGrip = 0.85f;      // share of grip left once a tyre slides
    float brakeForce = 14000;     // N over all wheels
    float handbrakeForce = 6000;  // N over the hand-braked wheels
    float rollInfluence = 0.35f;  // 0: tyre forces act at the axle height of the centre of mass
    float airDrag = 0.42f;        // N per (m/s)^2
    float rollingResistance = 30; // N per m/s
    float directRatio = 9;        // engine to wheel ratio without a transmission
    float skidSteerForce = 9000;  // N per side in the skid preset
    float crashSpeed = 9;         // m/s of closing speed that counts as a crash
    float crashTime = 1;          // s the crashing flag stays set

    // ---- parts ----
    engine::Rigidbody* body() const;
    const std::vector<Wheel*>& wheels() const { return wheels_; }
    VehicleEngine* engine() const;
    Transmission* transmission() const;
    VehicleDamage* damage() const;
    DrivingAssist* assist() const;
    AirFlipControl* airFlip() const;
    SteeringPresetSetter* steeringPreset() const;
    FollowAI* followAI() const;
    // Looks the parts up again (after parts were added or removed).
    void FindParts();

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(engine::Collision& c) override;
    static void Register(engine::TypeBuilder<Vehicle>& t);

private:
    struct Drive {
        float engineForce = 0; // N at the wheels, signed along the car's forward axis
        float brake = 0;       // 0..1
    };
    void ProbeWheels(engine::Rigidbody& rb, float dt);
    void ApplySuspension(engine::Rigidbody& rb);
    void ApplyAntiRoll(engine::Rigidbody& rb);
    float SteerAngle(float dt);
    Drive RunDrivetrain(float dt);
    void ApplyTyres(engine::Rigidbody& rb, const Drive& drive, float dt);
    float TractionCut() const;
    float HandbrakeHold() const;
    void ApplyStability(engine::Rigidbody& rb);
    bool DriftHeld() const;
    bool PoweredDrift() const;
    void ApplyDriftHold(engine::Rigidbody& rb);
    void ApplySkidSteer(engine::Rigidbody& rb);
    void ApplyAero(engine::Rigidbody& rb);
    void TakeControls(float dt);
    void UpdateReverse(float forwardSpeed);
    float DrivenWheelRpm() const;
    int DrivenWheels() const;
    engine::PhysicsWorld* World() const;

    float throttle_ = 0, brake_ = 0, steering_ = 0, handbrake_ = 0, roll_ = 0;
    bool boost_ = false;
    int grounded_ = 0;
    bool reversing_ = false;
    float crashTimer_ = 0;
    float steerAngle_ = 0;
    float handbrakeHeld_ = 0; // s the hand brake has been held

    std::vector<Wheel*> wheels_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<VehicleEngine> engine_;
    engine::Ref<Transmission> transmission_;
    engine::Ref<VehicleDamage> damage_;
    engine::Ref<DrivingAssist> assist_;
    engine::Ref<AirFlipControl> airFlip_;
    engine::Ref<SteeringPresetSetter> preset_;
    engine::Ref<FollowAI> ai_;
    std::vector<engine::Ref<ControlSource>> sources_;
};

} // namespace vehiclekit
