#pragma once
// The showroom's stand: turns its object slowly about the vertical axis (in unscaled time, so the
// menu's stand turns even while nothing else moves).
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class TurningStand : public engine::Component {
public:
    float degreesPerSecond = 12;
    void Update() override;
    static void Register(engine::TypeBuilder<TurningStand>& t) {
        t.field("degreesPerSecond", &TurningStand::degreesPerSecond);
    }
};

} // namespace game
