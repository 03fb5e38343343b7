/*
 * Sets the shared gravity again on each update, at length 1.
 */
#include "devtools/Gravitytest.h"

#include "engine/physics/Physics.h"

namespace game {

void Gravitytest::Update() {
    engine::Physics::SetGravity(check ? engine::Vec3{0, 1, 0} : engine::Vec3{0, -1, 0});
}

} // namespace game
