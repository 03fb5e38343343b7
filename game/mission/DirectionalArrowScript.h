#pragma once
// The guidance arrow: turns, damped, toward the ring to pass next (the active object tagged "PickUp").
// It removes itself on the free-ride track.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class DirectionalArrowScript : public engine::Component {
public:
    engine::Ref<engine::Object> Target;
    float damping = 0;

    static constexpr int kFreeRideIndex = 3;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static void Register(engine::TypeBuilder<DirectionalArrowScript>& t) {
        t.field("Target", &DirectionalArrowScript::Target).field("damping", &DirectionalArrowScript::damping);
    }
};

} // namespace game
