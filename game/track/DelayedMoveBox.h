#pragma once
// A box that stands until something hits it, then 3 s of game time later gets a physics body of
// its own and falls. Later hits change nothing more. Added at run time by the box-field randomiser.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class DelayedMoveBox : public engine::Component {
public:
    static constexpr float kDelay = 3.0f;

    void OnCollisionEnter(engine::Collision& collision) override;
    static void Register(engine::TypeBuilder<DelayedMoveBox>& t);

private:
    engine::Routine Release();
};

} // namespace game
