/*
 * Every frame it copies the engine's boosting flag to the emitter and stretches the flame with
 * speed.
 */
#include "game/car/effects/BoostFlame.h"

#include "engine/core/Object.h"
#include "engine/render/ParticleEmitter.h"
#include "vehiclekit/Vehicle.h"
#include "vehiclekit/VehicleEngine.h"

#include <algorithm>

namespace game {

void BoostFlame::Awake() {
    car_ = GetComponentInParent<vehiclekit::Vehicle>();
    // The unstretched value is kept because Update overwrites speedMax; scaling that again would
    // compound.
    if (flame) baseSpeedMax_ = flame->speedMax;
}

bool BoostFlame::burning() const {
    vehiclekit::VehicleEngine* e = car_ ? car_->engine() : nullptr;
    return e && e->boosting;
}

void BoostFlame::Update() {
    if (!flame) return;
    flame->emitting = burning();
    float speed = car_ ? car_->speed() : 0;
    // Speed 20 gives 1.5 times the base, 40 and above twice.
    flame->speedMax = baseSpeedMax_ * (1 + std::min(speed, 40.0f) / 40);
}

} // namespace game
