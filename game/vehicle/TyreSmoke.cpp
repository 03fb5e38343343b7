/*
 * Emits smoke or dust at each wheel's contact point, depending on the ground and how much the
 * wheel slips. Every frame Rate picks an emitter and a number of particles per second, and Update
 * turns that into whole particles, keeping each wheel's remainder for the next frame.
 */
#include "game/vehicle/TyreSmoke.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleEmitter.h"
#include "vehiclekit/Vehicle.h"
#include "vehiclekit/Wheel.h"

#include <cmath>

namespace game {

void TyreSmoke::Register(engine::TypeBuilder<TyreSmoke>& t) {
    t.field("smoke", &TyreSmoke::smoke)
        .field("dust", &TyreSmoke::dust)
        .field("slipThreshold", &TyreSmoke::slipThreshold)
        .field("smokeRate", &TyreSmoke::smokeRate)
        .field("dustSpeed", &TyreSmoke::dustSpeed)
        .field("dustRate", &TyreSmoke::dustRate)
        .field("snowColor", &TyreSmoke::snowColor);
}

void TyreSmoke::Awake() {
    car_ = GetComponentInParent<vehiclekit::Vehicle>();
    // The authored dust colour is saved here because Update overwrites it when a wheel is on snow.
    if (dust) dustColor_ = dust->colorStart;
}

float TyreSmoke::Slip(const vehiclekit::Wheel& wheel, const vehiclekit::Vehicle& car) {
    if (!wheel.grounded) return 0;
    float slip = std::fabs(wheel.sideSlip);
    // Forward slip counts only for a handbraked wheel with the lever more than half pulled;
    // otherwise sideways slip alone matters.
    if (wheel.handbrake && car.handbrake() > 0.5f) slip += std::fabs(wheel.forwardSlip);
    return slip;
}

float TyreSmoke::Rate(const vehiclekit::Wheel& wheel, const vehiclekit::Vehicle& car,
                      engine::ParticleEmitter*& from) const {
    from = nullptr;
    if (!wheel.grounded) return 0;
    float slip = Slip(wheel, car);
    if (SurfaceOf(wheel.ground) == GroundSurface::Hard) {
        if (slip < slipThreshold) return 0;
        from = smoke.get();
        // The added 1 makes smoke start at the full smokeRate on reaching the threshold. With
        // threshold 0.5, slip 0.7 and smokeRate 10 the rate is 1.2 x 10 = 12 per second.
        return (slip - slipThreshold + 1) * smokeRate;
    }
    float rolling = std::fabs(wheel.forwardSlip);
    // On loose ground or snow either cause is enough: forward slip reaching dustSpeed, or slip
    // reaching the threshold.
    if (rolling < dustSpeed && slip < slipThreshold) return 0;
    from = dust.get();
    return (std::max(rolling - dustSpeed, 0.0f) + slip) * dustRate;
}

void TyreSmoke::Update() {
    if (!car_) return;
    float dt = engine::Time::deltaTime();
    const auto& wheels = car_->wheels();
    owed_.resize(wheels.size(), 0);
    engine::Vec3 carVelocity = car_->velocity();
    for (size_t i = 0; i < wheels.size(); ++i) {
        const vehiclekit::Wheel& w = *wheels[i];
        engine::ParticleEmitter* from = nullptr;
        float rate = Rate(w, *car_, from);
        if (!from || !from->isActiveAndEnabled()) {
            // Dropping the remainder keeps an old fraction from carrying over into the wheel's
            // next cloud.
            owed_[i] = 0;
            continue;
        }
        // All wheels share one dust emitter, so its colour is set again before each wheel emits.
        if (from == dust.get())
            from->colorStart = SurfaceOf(w.ground) == GroundSurface::Snow ? snowColor : dustColor_;
        // At 30 per second and 0.02 s frames a wheel gains 0.6 a frame: the first emits none, the
        // second reaches 1.2, emits one and keeps 0.2. Without the remainder such low rates would
        // never emit.
        owed_[i] += rate * dt;
        int n = int(owed_[i]);
        owed_[i] -= float(n);
        // The cloud is left behind the car: it keeps a little of the car's speed.
        from->EmitAt(w.contactPoint + w.contactNormal * 0.15f, carVelocity * 0.15f, n);
    }
}

} // namespace game
