#pragma once
// A brick wall that stands rigid until the player's car touches it, then collapses. One BrickBreak
// sits on the wall's parent object (it lists the bricks in breakableRB) and one on every brick.
// Standing bricks are kinematic with trigger boxes; the first touch by a body whose root is tagged
// "Car" makes every brick (and, when asked, the parts of parentObj) dynamic and solid; that car
// loses the speed it would give the standing bricks in its path (at their built mass) in pushing
// them along.
// Loose bricks are debris: they weigh `debrisMass`, the car knocks them only in the first
// `debrisKnockTime` after the break (later a brick that reaches the car's body or wheels is
// removed, so none rides on the car or lifts a wheel), a brick that has settled out of the main
// camera's view is removed, and every brick is gone `debrisLifetime` after the break.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace engine {
struct Bounds;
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
    float debrisMass = 6;          // kg of each loose brick
    float debrisKnockTime = 0.25f; // s after the break in which the car still pushes bricks
    float debrisLifetime = 4;      // s after the break until the last brick is gone

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void FixedUpdate() override;
    // Makes the wall fall: on the wall's own BrickBreak. An AudioSource on the wall plays the first time.
    void BreakWall();
    bool released() const { return released_; }
    static void Register(engine::TypeBuilder<BrickBreak>& t);

private:
    void Touched(const engine::Collider& other);
    void TakeMomentum(engine::Rigidbody& car);
    bool ClearAway(const engine::Rigidbody& brick, const engine::Bounds* car) const;
    bool released_ = false;
    float sinceBreak_ = 0;
};

} // namespace game
