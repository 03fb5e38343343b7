#include "game/track/DelayedMoveBox.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void DelayedMoveBox::Register(engine::TypeBuilder<DelayedMoveBox>&) {}

void DelayedMoveBox::OnCollisionEnter(engine::Collision&) {
    StartRoutine(Release());
}

engine::Routine DelayedMoveBox::Release() {
    co_await engine::WaitSeconds{kDelay};
    // A box that already fell keeps its body.
    if (!GetComponent<engine::Rigidbody>()) object().AddComponent<engine::Rigidbody>();
}

} // namespace game
