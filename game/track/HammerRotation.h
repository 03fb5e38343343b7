#pragma once
// Swings about its own x axis: speed degrees per second of game time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class HammerRotation : public engine::Component {
public:
    float speed = 0;

    void Update() override;
    // Degrees per second about the own axes.
    engine::Vec3 RotationRate() const { return engine::Vec3(speed, 0, 0); }
    static void Register(engine::TypeBuilder<HammerRotation>& t);
};

} // namespace game
