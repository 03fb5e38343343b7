#pragma once
// A body pushed along its own up axis by a constant force of `thrust` every physics step.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Ballz : public engine::Component {
public:
    float thrust = 0;
    engine::Ref<engine::Rigidbody> rb;

    void Start() override;
    void FixedUpdate() override;
    static void Register(engine::TypeBuilder<Ballz>& t);
};

} // namespace game
