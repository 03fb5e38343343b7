#pragma once
// A brick wall that stands rigid until the player's car touches it, then collapses. One BrickBreak
// sits on the wall's parent object (it lists the bricks in breakableRB) and one on every brick.
// Standing bricks are kinematic with trigger boxes; the first touch by a body whose root is tagged
// "Car" makes every brick (and, when asked, the parts of parentObj) dynamic and solid for good.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace engine {
class Rigidbody;
class MeshCollider;
} // namespace engine

namespace game {

class BrickBreak : public engine::Component {
public:
    std::vector<engine::Ref<engine::Rigidbody>> breakableRB;
    engine::Ref<engine::Object> parentObj;
    bool isParentRB = false;
    bool isParentMeshCol = false;
    std::vector<engine::Ref<engine::Rigidbody>> parentRB;
    std::vector<engine::Ref<engine::MeshCollider>> parentMeshCol;
    engine::Ref<BrickBreak> BB_;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;
    // Makes the wall fall: on the wall's own BrickBreak. An AudioSource on the wall plays the first time.
    void BreakWall();
    bool released() const { return released_; }
    static void Register(engine::TypeBuilder<BrickBreak>& t);

private:
    void Touched(const engine::Collider& other);
    bool released_ = false;
};

} // namespace game
