#pragma once
// On every car: a flame from the exhaust while the engine boosts (the boost held and reserve left).
// The flame emitter sits at the exhaust, facing backwards; it emits only while boosting, and its
// flame lengthens a little with the car's speed so it reads as thrust.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/ParticleEmitter.h"

namespace vehiclekit {
class Vehicle;
}

namespace game {

class BoostFlame : public engine::Component {
public:
    engine::Ref<engine::ParticleEmitter> flame;

    void Awake() override;
    void Update() override;
    bool burning() const;

    static void Register(engine::TypeBuilder<BoostFlame>& t) { t.field("flame", &BoostFlame::flame); }

private:
    engine::Ref<vehiclekit::Vehicle> car_;
    float baseSpeedMax_ = 0;
};

} // namespace game
