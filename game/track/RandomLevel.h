#pragma once
// On the root of a field of boxes: at start, every collider of the field either has its object
// removed (one chance in nine) or gets a delayed fall (DelayedMoveBox).
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class RandomLevel : public engine::Component {
public:
    void Start() override;
    static void Register(engine::TypeBuilder<RandomLevel>& t);
};

} // namespace game
