#pragma once
// A push box: whatever enters its trigger is shoved once out of the box's back, with a force of
// `thrust` against the box's forward axis on the body at the entering collider's root.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class PushBox : public engine::Component {
public:
    float thrust = 0;

    void OnTriggerEnter(engine::Collider& other) override;
    static void Register(engine::TypeBuilder<PushBox>& t);
};

} // namespace game
