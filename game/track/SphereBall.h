#pragma once
// A ball that disappears for good once the player's car has climbed higher than the ball's height
// minus destoryDistance.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class SphereBall : public engine::Component {
public:
    float destoryDistance = 0;
    engine::Ref<engine::Object> car;

    void Start() override;
    void FixedUpdate() override;
    static void Register(engine::TypeBuilder<SphereBall>& t);
};

} // namespace game
