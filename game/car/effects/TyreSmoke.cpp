/*
 * Turns each wheel's slip and the ground under it into a particle rate, and emits from the car's
 * smoke or dust emitter at the contact point. Update first compares this frame's airborne state
 * with the last one to throw the landing puff, then asks Rate about each wheel in turn. The
 * fractions of a particle that a frame cannot emit wait in owed_, one entry per wheel. Update does
 * nothing unless Awake found a car among the parents.
 */
#include "game/car/effects/TyreSmoke.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleEmitter.h"
#include "vehiclekit/Vehicle.h"
#include "vehiclekit/Wheel.h"

#include <algorithm>
#include <cmath>

namespace game {

void TyreSmoke::Register(engine::TypeBuilder<TyreSmoke>& t) {
    t.field("smoke", &TyreSmoke::smoke)
        .field("dust", &TyreSmoke::dust)
        .field("slipThreshold", &TyreSmoke::slipThreshold)
        .field("smokeRate", &TyreSmoke::smokeRate)
        .field("dustSpeed", &TyreSmoke::dustSpeed)
        .field("dustRate", &TyreSmoke::dustRate)
        .field("snowColor", &TyreSmoke::snowColor)
        .field("landingSpeed", &TyreSmoke::landingSpeed)
        .field("landingPuff", &TyreSmoke::landingPuff);
}

void TyreSmoke::Awake() {
    car_ = GetComponentInParent<vehiclekit::Vehicle>();
    // The dust emitter's own colour is saved here because Update overwrites colorStart on snow and
    // needs the original for other ground.
    if (dust) dustColor_ = dust->colorStart;
}

float TyreSmoke::Slip(const vehiclekit::Wheel& wheel, const vehiclekit::Vehicle& car) {
    if (!wheel.grounded) return 0;
    float slip = std::fabs(wheel.sideSlip);
    // With sideSlip -3 and forwardSlip 5 on a handbrake wheel, the slip is 8 at full lever but 3
    // at exactly half.
    if (wheel.handbrake && car.handbrake() > 0.5f) slip += std::fabs(wheel.forwardSlip);
    return slip;
}

float TyreSmoke::Rate(const vehiclekit::Wheel& wheel, const vehiclekit::Vehicle& car,
                      engine::ParticleEmitter*& from, GroundSurface& surface) const {
    from = nullptr;
    // In the air `surface` stays as the caller set it, so callers start it at Hard.
    if (!wheel.grounded) return 0;
    float slip = Slip(wheel, car);
    surface = SurfaceAt(wheel.contactPoint, wheel.ground);
    if (surface == GroundSurface::Hard) {
        if (slip < slipThreshold) return 0;
        from = smoke.get();
        // The +1 makes smoke start at a visible rate instead of zero: with the defaults, slip 3.5
        // gives 6 particles per second and slip 5.5 gives 18.
        return (slip - slipThreshold + 1) * smokeRate;
    }
    // Grass flies only from a sliding tyre; dirt, sand and snow from a rolling one too.
    float rolling =
        surface == GroundSurface::Grass ? 0.0f : std::max(std::fabs(wheel.forwardSlip) - dustSpeed, 0.0f);
    if (rolling <= 0 && slip < slipThreshold) return 0;
    from = dust.get();
    // On dirt with the defaults, forwardSlip 10 and slip 1 give (6 + 1) * 1.5 = 10.5 particles per
    // second.
    return (rolling + slip) * dustRate;
}

void TyreSmoke::Puff(const vehiclekit::Wheel& w, int count) {
    bool loose = SurfaceAt(w.contactPoint, w.ground) != GroundSurface::Hard;
    engine::ParticleEmitter* from = loose ? dust.get() : smoke.get();
    if (from && from->isActiveAndEnabled())
        from->EmitAt(w.contactPoint + w.contactNormal * 0.15f, car_->velocity() * 0.1f, count);
}

void TyreSmoke::Update() {
    if (!car_) return;
    float dt = engine::Time::deltaTime();
    const auto& wheels = car_->wheels();
    bool airborne = car_->groundedWheels() == 0;
    // The fall speed is refreshed on each airborne frame, so at touch-down it still holds the last
    // value from the air. The puff comes on the first grounded frame only, from the wheels that
    // are down by then.
    if (airborne)
        fallSpeed_ = std::max(0.0f, -engine::Dot(car_->velocity(), car_->worldUp()));
    else if (wasAirborne_ && fallSpeed_ >= landingSpeed)
        for (const vehiclekit::Wheel* w : wheels)
            if (w->grounded) Puff(*w, landingPuff);
    wasAirborne_ = airborne;
    owed_.resize(wheels.size(), 0);
    engine::Vec3 carVelocity = car_->velocity();
    for (size_t i = 0; i < wheels.size(); ++i) {
        const vehiclekit::Wheel& w = *wheels[i];
        engine::ParticleEmitter* from = nullptr;
        GroundSurface surface = GroundSurface::Hard;
        float rate = Rate(w, *car_, from, surface);
        if (!from || !from->isActiveAndEnabled()) {
            owed_[i] = 0;
            continue;
        }
        // All wheels share the dust emitter and may stand on different ground, so the colour is
        // set again before each wheel emits.
        if (from == dust.get()) from->colorStart = surface == GroundSurface::Snow ? snowColor : dustColor_;
        owed_[i] += rate * dt;
        // At 18 particles per second and 60 frames per second a wheel earns 0.3 a frame: the
        // fourth frame reaches 1.2, emits one and carries 0.2 on.
        int n = int(owed_[i]);
        owed_[i] -= float(n);
        // The cloud is left behind the car: it keeps a little of the car's speed.
        from->EmitAt(w.contactPoint + w.contactNormal * 0.15f, carVelocity * 0.15f, n);
    }
}

} // namespace game
