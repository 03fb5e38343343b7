#pragma once
// A brick wall that stands rigid until the player's car touches it, then collapses. One BrickBreak
// sits on the wall's parent object (it lists the bricks in breakableRB) and one on every brick.
// Standing bricks are kinematic with trigger boxes; the first touch by a body whose root is tagged
// "Car" makes every brick (and, when asked, the parts of parentObj) dynamic and solid.
// Loose bricks weigh `debrisMass`: the car scatters them without being thrown by them. For
// `debrisKnockTime` after the break they still hit the car, except one that rides on or under its
// body (moving with it for a moment): that one is debris at once, meeting only the ground and other
// debris, so it falls through the car and can neither ride on it nor tip it. After
// `debrisKnockTime` every brick is debris, and `debrisLifetime` after the break they are gone.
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
    float debrisKnockTime = 0.5f; // s after the break in which bricks in the car's way still hit it
    float debrisMass = 6;         // kg of each brick once loose
    float debrisLifetime = 2.5f;  // s after the break until the bricks are gone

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
    void ClearOffCar();
    void ClearDebris();
    bool released_ = false;
    bool debris_ = false;
    float sinceBreak_ = 0;
    std::vector<float> ridingFor_; // s each brick has ridden on the car
};

} // namespace game
