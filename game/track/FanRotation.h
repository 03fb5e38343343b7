#pragma once
// Turns about its own z axis, clockwise seen along +z: speed degrees per second of game time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class FanRotation : public engine::Component {
public:
    float speed = 0;

    void Update() override;
    // Degrees per second about the own axes.
    engine::Vec3 RotationRate() const { return engine::Vec3(0, 0, -speed); }
    static void Register(engine::TypeBuilder<FanRotation>& t);
};

} // namespace game
