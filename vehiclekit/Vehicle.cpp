#include "vehiclekit/Vehicle.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "vehiclekit/AirFlipControl.h"
#include "vehiclekit/ControlSource.h"
#include "vehiclekit/DrivingAssist.h"
#include "vehiclekit/FollowAI.h"
#include "vehiclekit/SteeringPresetSetter.h"
#include "vehiclekit/SurfaceGrip.h"
#include "vehiclekit/Transmission.h"
#include "vehiclekit/VehicleDamage.h"
#include "vehiclekit/VehicleEngine.h"
#include "vehiclekit/Wheel.h"

namespace vehiclekit {

using namespace engine;

namespace {
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * kPi);
// Share of a wheel's sideways speed its tyre takes out per step; lower is softer and steadier.
constexpr float kLateralResponse = 0.5f;
// Contacts whose normal lies this close to the car's up axis are the underside meeting the ground.
constexpr float kUndersideCos = 0.7f;
// Ground steeper than this, seen from the car, does not carry a wheel.
constexpr float kMinGroundCos = 0.3f;
// Most a single spring pushes, per kilogram of car (N/kg): three times the car's weight.
constexpr float kMaxWheelLoad = 30.0f;
// Drift help: rad/s of turn back toward the travel per radian of slide past the held angle, and
// the share of a yaw-rate error it takes out per second.
constexpr float kDriftReturn = 4.0f;
constexpr float kDriftResponse = 10.0f;
// Powered drift: seconds the hand brake is held before throttle drives a slide (a quick pull of
// the hand brake to throw a car round a hairpin stays a plain hand brake), and the degrees of slide
// at which throttle starts to lift the hand brake, and at which it lifts it fully.
constexpr float kDriftPowerAfter = 1.0f;
constexpr float kDriftPowerFrom = 5.0f;
constexpr float kDriftPowerFull = 15.0f;
// Share of the side grip a locked wheel lost that it has back while the throttle drives it.
constexpr float kDriveSideGrip = 0.4f;

template <class T> bool Active(const Ref<T>& r) {
    return r && r->isActiveAndEnabled();
}
} // namespace

// ---- reports ----

Rigidbody* Vehicle::body() const {
    return body_.get();
}
VehicleEngine* Vehicle::engine() const {
    return engine_.get();
}
Transmission* Vehicle::transmission() const {
    return transmission_.get();
}
VehicleDamage* Vehicle::damage() const {
    return damage_.get();
}
DrivingAssist* Vehicle::assist() const {
    return assist_.get();
}
AirFlipControl* Vehicle::airFlip() const {
    return airFlip_.get();
}
SteeringPresetSetter* Vehicle::steeringPreset() const {
    return preset_.get();
}
FollowAI* Vehicle::followAI() const {
    return ai_.get();
}

Vec3 Vehicle::velocity() const {
    return body_ ? body_->velocity() : Vec3{};
}
float Vehicle::speed() const {
    return velocity().Magnitude();
}
Vec3 Vehicle::localVelocity() const {
    return transform().InverseTransformDirection(velocity());
}
Vec3 Vehicle::angularVelocity() const {
    return body_ ? body_->angularVelocity() : Vec3{};
}
Vec3 Vehicle::localAngularVelocity() const {
    return transform().InverseTransformDirection(angularVelocity());
}

bool Vehicle::bodyTouching() const {
    PhysicsWorld* world = World();
    return body_ && world && world->Touching(*body_);
}

Vec3 Vehicle::worldUp() const {
    Vec3 g = Physics::gravity();
    // Without gravity there is no direction to oppose, so the world's y axis stands in.
    return g.SqrMagnitude() > 0 ? (-g).Normalized() : Vec3::Up();
}

float Vehicle::stepFactor() const {
    // Is 1 at 100 physics steps a second and 2 at a step of 0.02 s.
    return 100.0f * Time::fixedDeltaTime();
}

PhysicsWorld* Vehicle::World() const {
    Scene* s = object().scene();
    return s ? s->FindExtension<PhysicsWorld>() : nullptr;
}

// ---- set-up ----

void Vehicle::Awake() {
    FindParts();
}

void Vehicle::FindParts() {
    const Object& o = object();
    body_ = o.GetComponent<Rigidbody>();
    wheels_ = o.GetComponentsInChildren<Wheel>(true);
    engine_ = o.GetComponentInChildren<VehicleEngine>(true);
    transmission_ = o.GetComponentInChildren<Transmission>(true);
    damage_ = o.GetComponentInChildren<VehicleDamage>(true);
    assist_ = o.GetComponentInChildren<DrivingAssist>(true);
    airFlip_ = o.GetComponentInChildren<AirFlipControl>(true);
    preset_ = o.GetComponentInChildren<SteeringPresetSetter>(true);
    ai_ = o.GetComponentInChildren<FollowAI>(true);
    sources_.clear();
    for (ControlSource* s : o.GetComponentsInChildren<ControlSource>(true))
        sources_.emplace_back(s);
    for (Wheel* w : wheels_)
        w->anchorLocal = transform().InverseTransformPoint(w->transform().position());
}

// ---- the physics step ----

void Vehicle::TakeControls(float dt) {
    std::vector<ControlSample> samples;
    for (const Ref<ControlSource>& s : sources_)
        if (Active(s)) samples.push_back(s->Sample(*this, dt));
    if (samples.empty()) return;
    CarControls c = DecideControls(controls(), samples);
    SetThrottle(c.throttle);
    SetBrake(c.brake);
    SetSteering(c.steer);
    SetHandbrake(c.handbrake);
    SetBoost(c.boost);
    SetRoll(c.roll);
}

void Vehicle::FixedUpdate() {
    Rigidbody* rb = body_.get();
    if (!rb) return;
    float dt = Time::fixedDeltaTime();
    TakeControls(dt);
    crashTimer_ = std::max(0.0f, crashTimer_ - dt);
    handbrakeHeld_ = handbrake_ > 0.1f ? handbrakeHeld_ + dt : 0.0f;
    ProbeWheels(*rb, dt);
    ApplySuspension(*rb);
    ApplyAntiRoll(*rb);
    float steer = SteerAngle(dt);
    int preset = Active(preset_) ? preset_->preset : SteeringPresetSetter::Normal;
    for (Wheel* w : wheels_) {
        bool turns =
            preset == SteeringPresetSetter::Crab || (preset == SteeringPresetSetter::Normal && w->steer);
        w->steerAngle = turns ? steer : 0.0f;
    }
    Drive drive = RunDrivetrain(dt);
    ApplyTyres(*rb, drive, dt);
    ApplyStability(*rb);
    ApplyDriftHold(*rb);
    if (preset == SteeringPresetSetter::Skid) ApplySkidSteer(*rb);
    ApplyAero(*rb);
    if (engine_ && engine_->boosting) rb->AddForce(transform().forward() * engine_->boostForce);
    if (grounded_ == 0 && Active(airFlip_)) airFlip_->Apply(*this, *rb, dt);
    for (Wheel* w : wheels_)
        w->UpdateVisual(transform().up(), suspensionDistance, dt);
}

// Casts a ray from each wheel's anchor down the car's own axis, as long as the spring at rest plus
// the radius, and derives the spring state from the hit. It has to run before suspension,
// anti-roll and tyres, which only read what it stores.
void Vehicle::ProbeWheels(Rigidbody& rb, float) {
    PhysicsWorld* world = World();
    Vec3 up = transform().up();
    grounded_ = 0;
    for (Wheel* w : wheels_) {
        Vec3 anchor = w->transform().position();
        RaycastHit hit;
        bool touching = world && world->Raycast(anchor, -up, suspensionDistance + w->radius, &hit,
                                                QueryTriggers::Ignore, &rb);
        // A ray that starts inside the ground, or meets a wall, is not a tyre on the road.
        if (touching && (hit.distance < 1e-3f || Dot(hit.normal, up) < kMinGroundCos)) touching = false;
        w->grounded = touching;
        w->ground = touching ? hit.collider : nullptr;
        w->surface = touching && hit.collider ? hit.collider->SurfaceAt(hit.point) : Surface::Asphalt;
        if (!touching) {
            // Cleared because ApplyAntiRoll also reads the compression of a wheel in the air,
            // which must count as fully extended.
            w->compression = w->compressionSpeed = w->load = 0;
            continue;
        }
        ++grounded_;
        float springLength = mathf::Clamp(hit.distance - w->radius, 0.0f, suspensionDistance);
        float bottomedOut = std::max(0.0f, w->radius - hit.distance);
        // Speeds are taken relative to the ground, so a car standing on a moving body is not
        // damped against the world.
        Vec3 groundVelocity = hit.rigidbody ? hit.rigidbody->GetPointVelocity(hit.point) : Vec3{};
        w->compression = suspensionDistance - springLength;
        // Positive while the spring is being pressed together.
        w->compressionSpeed = -Dot(rb.GetPointVelocity(anchor) - groundVelocity, up);
        w->contactPoint = hit.point;
        w->contactNormal = hit.normal;
        // Past the end of its travel the spring acts eight times as stiff. With a travel of 0.3
        // and a radius of 0.34, a hit at 0.54 m gives a compression of 0.1; a hit at 0.30 m gives
        // 0.3 plus 8 x 0.04, so the force of 0.62 m.
        float force = spring * (w->compression + 8.0f * bottomedOut) + damper * w->compressionSpeed;
        // Never below zero, since the damper could otherwise pull a rebounding car down to the
        // ground. The upper limit stops a hard landing from throwing the car up: 36000 N per wheel
        // at 1200 kg.
        w->load = mathf::Clamp(force, 0.0f, rb.mass() * kMaxWheelLoad);
    }
}

void Vehicle::ApplySuspension(Rigidbody& rb) {
    for (Wheel* w : wheels_) {
        if (!w->grounded || w->load <= 0) continue;
        rb.AddForceAtPosition(w->contactNormal * w->load, w->contactPoint);
        // The ground takes the same push back when it can move.
        if (Rigidbody* other = w->ground ? w->ground->attachedRigidbody() : nullptr;
            other && !other->isKinematic())
            other->AddForceAtPosition(w->contactNormal * -w->load, w->contactPoint);
    }
}

// Pushes the more compressed side of an axle up and the other side down by the same amount, which
// resists roll without lifting the car while both wheels touch. Each pair is visited once, as j
// starts after i.
void Vehicle::ApplyAntiRoll(Rigidbody& rb) {
    float stiffness = antiRoll + (Active(assist_) ? assist_->antiRoll : 0.0f);
    if (stiffness <= 0) return;
    Vec3 up = transform().up();
    // Wheels on one axle: same distance along the car, opposite sides.
    for (size_t i = 0; i < wheels_.size(); ++i)
        for (size_t j = i + 1; j < wheels_.size(); ++j) {
            Wheel& a = *wheels_[i];
            Wheel& b = *wheels_[j];
            // A product of zero or more means the same side, or a wheel on the centre line, and
            // neither makes an axle pair.
            if (std::fabs(a.anchorLocal.z - b.anchorLocal.z) > 0.1f || a.anchorLocal.x * b.anchorLocal.x >= 0)
                continue;
            // Compressions of 0.10 and 0.04 m at a stiffness of 10000 give 600 N.
            float force = (a.compression - b.compression) * stiffness;
            if (a.grounded) rb.AddForceAtPosition(up * force, a.transform().position());
            if (b.grounded) rb.AddForceAtPosition(up * -force, b.transform().position());
        }
}

float Vehicle::SteerAngle(float dt) {
    Vec3 local = localVelocity();
    float forwardSpeed = std::fabs(local.z);
    float lock = maxSteerAngle / (1.0f + forwardSpeed / std::max(steerFalloffSpeed, 0.1f));
    float target = steering_ * lock;
    if (Active(assist_) && assist_->steerHelp > 0 && grounded_ > 0) {
        float help = mathf::Clamp01(assist_->steerHelp);
        target *= 1.0f - 0.35f * help * mathf::Clamp01(forwardSpeed / 40.0f);
        // Steer into a slide: toward where the car is going. In a held drift the wheels are aimed
        // from where the car goes, so the steering sets how tight the drift turns.
        float into = PoweredDrift() ? mathf::Clamp01(assist_->driftHold) : help * 0.5f;
        if (forwardSpeed > 3) target += into * std::atan2(local.x, forwardSpeed) * kRad2Deg;
    }
    target = mathf::Clamp(target, -maxSteerAngle, maxSteerAngle);
    steerAngle_ = mathf::MoveTowards(steerAngle_, target, steerRate * dt);
    return steerAngle_;
}

// Decides whether the brake pedal means reverse. The pedal first brakes the car and takes over as
// reverse once it is slower than 0.5 m/s forward; throttle likewise has to slow a car rolling back
// before the state ends. With both pedals released the state stays as it is, so it does not
// flicker near standstill.
void Vehicle::UpdateReverse(float forwardSpeed) {
    if (!brakeIsReverse) {
        reversing_ = false;
        return;
    }
    if (!reversing_ && brake_ > 0.1f && throttle_ < 0.1f && forwardSpeed < 0.5f)
        reversing_ = true;
    else if (reversing_ && throttle_ > 0.1f && forwardSpeed > -0.5f)
        reversing_ = false;
}

int Vehicle::DrivenWheels() const {
    int n = 0;
    for (Wheel* w : wheels_)
        n += w->drive ? 1 : 0;
    return n;
}

// Derives the rpm from the car's speed, not from wheel spin: 20 m/s on a radius of 0.34 m is about
// 562 rpm. It is negative when rolling back. The fixed radius avoids a division by zero when no
// wheel is driven.
float Vehicle::DrivenWheelRpm() const {
    float radius = 0;
    int n = 0;
    for (Wheel* w : wheels_)
        if (w->drive) radius += w->radius, ++n;
    radius = n ? radius / float(n) : 0.34f;
    return localVelocity().z / radius * kRadPerSecToRpm;
}

// Sorts the pedals into drive and stop, then turns drive into a signed force at the wheels.
// Negative throttle drives backward with the brake still braking; while reversing_ is set the
// pedals swap roles, the brake driving and the throttle stopping.
Vehicle::Drive Vehicle::RunDrivetrain(float dt) {
    UpdateReverse(localVelocity().z);
    float brakeIn = std::max(0.0f, brake_);
    float drive = throttle_, stop = brakeIn;
    if (throttle_ < 0) {
        drive = -throttle_;
    } else if (reversing_) {
        drive = brakeIn;
        stop = throttle_;
    }
    bool wantReverse = throttle_ < 0 || reversing_;
    float wheelRpm = DrivenWheelRpm();
    float ratio = wantReverse ? -directRatio : directRatio;
    if (Transmission* t = transmission_.get(); t && t->isActiveAndEnabled()) {
        // Step comes before ratio, so a gear change begun now already cuts the drive in this step.
        t->Step(engine_.get(), wheelRpm, drive, wantReverse, dt);
        ratio = t->ratio();
    }
    // In neutral, during a shift or with all wheels in the air no force goes out, and the engine
    // is told that it turns without load.
    bool clutched = ratio != 0 && grounded_ > 0;
    // Stands in when the car has no engine component.
    float torque = drive * 300.0f;
    if (VehicleEngine* e = engine_.get()) {
        // A powerLoss of 0.5 at a damage fraction of 0.6 leaves 0.7 of the power.
        e->powerFactor = damage_ ? 1.0f - damage_->powerLoss * damage_->damageFraction() : 1.0f;
        e->Step(std::fabs(wheelRpm * ratio), clutched, drive, boost_, dt);
        torque = e->Torque(drive);
    }
    float radius = wheels_.empty() ? 0.34f : wheels_.front()->radius;
    // A torque of 300 through a ratio of 11.22 on a radius of 0.34 gives 9900 N; a negative ratio
    // makes the force point backward.
    return {clutched ? torque * ratio / radius : 0.0f, stop};
}

float Vehicle::TractionCut() const {
    if (!Active(assist_) || handbrake_ > 0.1f) return 1.0f;
    Vec3 local = localVelocity();
    // At walking pace the angle between heading and travel is mostly noise, so power is not cut.
    if (std::fabs(local.z) < 3) return 1.0f;
    // Past the slide the assist allows, it takes power away until the car points where it goes.
    float slip = std::fabs(std::atan2(local.x, std::fabs(local.z))) * kRad2Deg;
    // Fades in over 10 degrees: with slipAngle 15 and a slide of 20 degrees it is 0.5, so full
    // tractionHelp halves the drive.
    float over = mathf::Clamp01((slip - assist_->slipAngle) / 10.0f);
    return 1.0f - mathf::Clamp01(assist_->tractionHelp) * over;
}

bool Vehicle::PoweredDrift() const {
    return DriftHeld() && assist_->driftPower > 0 && throttle_ > 0 && handbrakeHeld_ >= kDriftPowerAfter;
}

float Vehicle::HandbrakeHold() const {
    if (!PoweredDrift()) return handbrake_;
    Vec3 local = localVelocity();
    if (std::fabs(local.z) < 3) return handbrake_;
    // The hand brake locks the wheels to throw the car into a slide; once it slides, throttle drives
    // those wheels again while they keep the hand brake's low side grip.
    float slide = std::fabs(std::atan2(local.x, std::fabs(local.z))) * kRad2Deg;
    float sliding = mathf::Clamp01((slide - kDriftPowerFrom) / (kDriftPowerFull - kDriftPowerFrom));
    return handbrake_ * (1.0f - mathf::Clamp01(assist_->driftPower) * throttle_ * sliding);
}

void Vehicle::ApplyTyres(Rigidbody& rb, const Drive& drive, float dt) {
    if (grounded_ == 0) return;
    float share = rb.mass() / float(grounded_);
    int driven = std::max(1, DrivenWheels());
    int braked = 0;
    for (Wheel* w : wheels_)
        braked += w->handbrake ? 1 : 0;
    float traction = Active(assist_) ? mathf::Clamp01(assist_->tractionHelp) : 0.0f;
    float cut = TractionCut();
    float hold = HandbrakeHold();
    // A hand-braked wheel that the throttle drives again in a drift holds a little more sideways
    // than a locked one.
    float braking = handbrake_ - kDriveSideGrip * (handbrake_ - hold);
    bool skid = Active(preset_) && preset_->preset == SteeringPresetSetter::Skid;
    Vec3 up = transform().up(), com = rb.worldCenterOfMass();
    for (Wheel* w : wheels_) {
        if (!w->grounded) continue;
        Vec3 n = w->contactNormal;
        Vec3 heading = Quat::AngleAxis(w->steerAngle, up) * transform().forward();
        Vec3 f = (heading - n * Dot(heading, n)).Normalized();
        Vec3 s = Cross(n, f);
        Vec3 v = rb.GetPointVelocity(w->contactPoint);
        if (Rigidbody* g = w->ground ? w->ground->attachedRigidbody() : nullptr)
            v -= g->GetPointVelocity(w->contactPoint);
        float along = Dot(v, f), across = Dot(v, s);
        w->forwardSlip = along;
        w->sideSlip = across;
        const SurfaceGrip& ground = GripOf(w->surface);
        float limit = grip * ground.grip * w->load;

        float push = w->drive ? drive.engineForce * cut / float(driven) : 0.0f;
        // Drive beyond what the tyre can carry spins the wheel up, and a spinning tyre holds less
        // sideways; the traction assist keeps the wheel from spinning.
        float spin = limit > 0 ? mathf::Clamp01((std::fabs(push) - limit) / limit) * (1.0f - traction) : 0.0f;
        // The tyre takes out part of its slip each step, as much as the body's mass at that point allows.
        float longMass = std::min(share, rb.EffectiveMass(w->contactPoint, f));
        float sideMass = std::min(share, rb.EffectiveMass(w->contactPoint, s));
        float stopping = std::fabs(along) * longMass / dt;
        float brakeForceHere = drive.brake * brakeForce / float(wheels_.size());
        if (w->handbrake && braked) brakeForceHere += hold * handbrakeForce / float(braked);
        // Soft ground holds the wheel back like a brake that grows with its speed.
        brakeForceHere += w->load * (ground.rolling + ground.plough * along * along);
        float longitudinal = push - mathf::Sign(along) * std::min(brakeForceHere, stopping) -
                             along * rollingResistance / float(wheels_.size());

        float sideGrip = w->handbrake ? mathf::Lerp(1.0f, handbrakeGrip, braking) : 1.0f;
        if (skid) sideGrip *= 0.5f;
        sideGrip *= 1.0f - 0.5f * spin;
        // Friction circle per wheel: the side force is served first, up to the tyre's side grip;
        // drive and brake get what is left of the circle. A tyre pushed past its side grip slides
        // and grips a little less.
        float sideCap = limit * sideGrip;
        float sideDemand = -across * sideMass / dt * kLateralResponse;
        float lateral = mathf::Clamp(sideDemand, -sideCap, sideCap);
        if (std::fabs(sideDemand) > sideCap) lateral *= slideGrip;
        float longCap = std::sqrt(std::max(0.0f, limit * limit - lateral * lateral));
        if (std::fabs(longitudinal) > longCap) longCap *= slideGrip;
        longitudinal = mathf::Clamp(longitudinal, -longCap, longCap);
        Vec3 at = w->contactPoint + n * (Dot(com - w->contactPoint, n) * (1.0f - rollInfluence));
        rb.AddForceAtPosition(f * longitudinal + s * lateral, at);
    }
}

void Vehicle::ApplyStability(Rigidbody& rb) {
    if (!Active(assist_) || assist_->stability <= 0 || grounded_ < 3 || handbrake_ > 0.1f) return;
    Vec3 local = localVelocity();
    float forward = local.z;
    if (std::fabs(forward) < 3) return;
    float front = -1e9f, rear = 1e9f;
    for (Wheel* w : wheels_)
        front = std::max(front, w->anchorLocal.z), rear = std::min(rear, w->anchorLocal.z);
    // The lower bound keeps the division below sane for a car with its wheels close together.
    float wheelbase = std::max(0.5f, front - rear);
    // The turn the steering asks for, no tighter than the tyres can hold.
    float wanted = forward * std::tan(steerAngle_ * kDeg2Rad) / wheelbase;
    // At grip 1 and 20 m/s this allows 0.49 rad/s, so a steering angle asking for 1.4 rad/s is cut
    // to that. The early return below 3 m/s keeps the divisor away from zero.
    float most = grip * 9.81f / std::fabs(forward);
    wanted = mathf::Clamp(wanted, -most, most);
    Vec3 up = transform().up();
    float yaw = Dot(rb.angularVelocity(), up);
    float error = yaw - wanted;
    float deadband = assist_->yawTolerance * kDeg2Rad;
    if (std::fabs(error) <= deadband) return;
    // Only the part beyond the tolerance is corrected, so the torque grows from zero at its edge
    // and does not jump. An excess of 0.2 rad/s at stability 1 gives -1.2 rad/s per second.
    float excess = error - mathf::Sign(error) * deadband;
    // Takes out a share of the excess yaw each second, as a braked wheel would.
    float correction = -excess * mathf::Clamp01(assist_->stability) * 6.0f;
    rb.AddTorque(up * correction, ForceMode::Acceleration);
}

bool Vehicle::DriftHeld() const {
    return Active(assist_) && assist_->driftHold > 0 && grounded_ >= 2 && handbrake_ > 0.1f;
}

void Vehicle::ApplyDriftHold(Rigidbody& rb) {
    if (!DriftHeld()) return;
    Vec3 up = transform().up(), v = rb.velocity();
    Vec3 flat = v - up * Dot(v, up);
    if (flat.Magnitude() < 3) return;
    Vec3 heading = transform().forward(), going = flat.Normalized();
    // The slide: the signed angle from the nose to where the car goes, about the car's up axis
    // (a positive yaw turns the nose toward positive angles).
    float slide = std::atan2(Dot(Cross(heading, going), up), Dot(heading, going));
    float yaw = Dot(rb.angularVelocity(), up);
    float most = assist_->driftYawRate * kDeg2Rad;
    // Past the held angle the nose must turn back toward the travel, the faster the further past.
    float over = std::fabs(slide) - assist_->driftAngle * kDeg2Rad;
    float wanted = mathf::Clamp(yaw, -most, most);
    if (over > 0) {
        float back = mathf::Sign(slide) * std::min(most, over * kDriftReturn);
        wanted = slide > 0 ? std::max(wanted, back) : std::min(wanted, back);
    }
    float correction = (wanted - yaw) * mathf::Clamp01(assist_->driftHold) * kDriftResponse;
    if (correction != 0) rb.AddTorque(up * correction, ForceMode::Acceleration);
}

void Vehicle::ApplySkidSteer(Rigidbody& rb) {
    for (Wheel* w : wheels_) {
        if (!w->grounded) continue;
        // A wheel exactly on the centre line counts as a right one.
        float side = w->anchorLocal.x < 0 ? 1.0f : -1.0f; // steering right drives the left side forward
        rb.AddForceAtPosition(transform().forward() * (side * steering_ * skidSteerForce * 0.5f),
                              w->contactPoint);
    }
}

void Vehicle::ApplyAero(Rigidbody& rb) {
    Vec3 v = rb.velocity();
    float speed2 = v.SqrMagnitude();
    // Multiplying the velocity by its own length makes the drag grow with the square of speed: an
    // airDrag of 0.4 at 30 m/s gives 360 N against the motion.
    rb.AddForce(v * (-airDrag * std::sqrt(speed2)));
    if (Active(assist_) && grounded_ > 0) rb.AddForce(transform().up() * (-assist_->downforce * speed2));
}

void Vehicle::OnCollisionEnter(Collision& c) {
    Vec3 normal = c.contacts.empty() ? c.relativeVelocity.Normalized() * -1.0f : c.contacts.front().normal;
    // With a contact only the speed along its normal counts, so scraping along a wall is far
    // milder than hitting it head on. Without one the whole relative speed is used.
    float closing = c.contacts.empty() ? c.relativeVelocity.Magnitude() : Dot(c.relativeVelocity, normal);
    if (Dot(normal, transform().up()) > kUndersideCos) return; // a landing, taken by the wheels
    if (closing >= crashSpeed) crashTimer_ = crashTime;
    // Told of each impact that gets this far, also those below crashSpeed, which only governs the
    // crash timer.
    if (damage_) damage_->Impact(closing);
}

void Vehicle::Register(TypeBuilder<Vehicle>& t) {
    t.field("throttle", &Vehicle::throttle_)
        .field("brake", &Vehicle::brake_)
        .field("steering", &Vehicle::steering_)
        .field("handbrake", &Vehicle::handbrake_)
        .field("boost", &Vehicle::boost_)
        .field("roll", &Vehicle::roll_)
        .field("brakeIsReverse", &Vehicle::brakeIsReverse)
        .field("maxSteerAngle", &Vehicle::maxSteerAngle)
        .field("steerFalloffSpeed", &Vehicle::steerFalloffSpeed)
        .field("steerRate", &Vehicle::steerRate)
        .field("suspensionDistance", &Vehicle::suspensionDistance)
        .field("spring", &Vehicle::spring)
        .field("damper", &Vehicle::damper)
        .field("antiRoll", &Vehicle::antiRoll)
        .field("grip", &Vehicle::grip)
        .field("handbrakeGrip", &Vehicle::handbrakeGrip)
        .field("slideGrip", &Vehicle::slideGrip)
        .field("brakeForce", &Vehicle::brakeForce)
        .field("handbrakeForce", &Vehicle::handbrakeForce)
        .field("rollInfluence", &Vehicle::rollInfluence)
        .field("airDrag", &Vehicle::airDrag)
        .field("rollingResistance", &Vehicle::rollingResistance)
        .field("directRatio", &Vehicle::directRatio)
        .field("skidSteerForce", &Vehicle::skidSteerForce)
        .field("crashSpeed", &Vehicle::crashSpeed)
        .field("crashTime", &Vehicle::crashTime);
    t.op("SetThrottle", &Vehicle::SetThrottle)
        .op("SetBrake", &Vehicle::SetBrake)
        .op("SetSteering", &Vehicle::SetSteering)
        .op("SetHandbrake", &Vehicle::SetHandbrake)
        .op("SetBoost", &Vehicle::SetBoost)
        .op("SetRoll", &Vehicle::SetRoll);
}

} // namespace vehiclekit
