#pragma once
// Forces the game's time scale to `time` every frame (1 normal, 0 frozen, 2 double speed), over
// any pause or slow motion, for as long as it is active.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace tools {

class testTime : public engine::Component {
public:
    float time = 1;

    void Update() override;
    static void Register(engine::TypeBuilder<testTime>& t);
};

} // namespace tools
