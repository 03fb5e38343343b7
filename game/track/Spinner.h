#pragma once
// Turns by rotation_ x speed degrees per second of game time (x, y and z angles about its own axes).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class Spinner : public engine::Component {
public:
    float speed = 0;
    engine::Vec3 rotation_;

    void Update() override;
    engine::Vec3 RotationRate() const { return rotation_ * speed; }
    static void Register(engine::TypeBuilder<Spinner>& t);
};

} // namespace game
