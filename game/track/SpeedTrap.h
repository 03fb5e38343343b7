#pragma once
// Marks a speed-trap object. It holds nothing and does nothing: the mission manager measures the
// speed at the trap's ring.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class SpeedTrap : public engine::Component {
public:
    static void Register(engine::TypeBuilder<SpeedTrap>&) {}
};

} // namespace game
