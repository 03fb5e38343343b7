#include "game/track/BrickBreak.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/common/Tags.h"
#include "game/track/ColliderRoot.h"

#include <cmath>
#include <optional>

namespace game {

namespace {
// Room around the car's body in which a brick counts as on it or under a wheel (m).
constexpr float kCarReach = 0.6f;
// Speeds below which a brick has settled (m/s, rad/s).
constexpr float kSettledSpeed = 0.15f;

std::optional<engine::Bounds> SolidBounds(const engine::Object& root);

// The box round the player's car with room for its wheels, if there is a car.
std::optional<engine::Bounds> CarReach() {
    engine::Object* car = engine::FindWithTag(tags::Car);
    if (!car) return std::nullopt;
    std::optional<engine::Bounds> box = SolidBounds(*car);
    if (box) box->extents += engine::Vec3{kCarReach, kCarReach, kCarReach};
    return box;
}

bool Overlap(const engine::Bounds& a, const engine::Bounds& b) {
    engine::Vec3 d = a.center - b.center, room = a.extents + b.extents;
    return std::fabs(d.x) <= room.x && std::fabs(d.y) <= room.y && std::fabs(d.z) <= room.z;
}

bool Settled(const engine::Rigidbody& body) {
    return body.IsSleeping() || (body.velocity().Magnitude() < kSettledSpeed &&
                                 body.angularVelocity().Magnitude() < kSettledSpeed);
}

bool OutOfView(const engine::Bounds& b) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    auto view = engine::Frustum::FromMatrix(camera->projectionMatrix() * camera->viewMatrix());
    return !view.Intersects(b.center, b.extents);
}

engine::Bounds BoundsOf(const engine::Rigidbody& body) {
    if (auto* box = body.GetComponent<engine::BoxCollider>()) return box->bounds();
    return {body.transform().position(), {}};
}

// The box round a body's solid colliders (no room added).
std::optional<engine::Bounds> SolidBounds(const engine::Object& root) {
    std::optional<engine::Bounds> box;
    for (auto* collider : root.GetComponentsInChildren<engine::Collider>())
        if (!collider->isTrigger()) {
            engine::Bounds b = collider->bounds();
            if (!box) box = b;
            box->Encapsulate(b.min());
            box->Encapsulate(b.max());
        }
    return box;
}
} // namespace

void BrickBreak::Register(engine::TypeBuilder<BrickBreak>& t) {
    t.field("breakableRB", &BrickBreak::breakableRB)
        .field("parentObj", &BrickBreak::parentObj)
        .field("isParentRB", &BrickBreak::isParentRB)
        .field("isParentMeshCol", &BrickBreak::isParentMeshCol)
        .field("debrisMass", &BrickBreak::debrisMass)
        .field("debrisKnockTime", &BrickBreak::debrisKnockTime)
        .field("debrisLifetime", &BrickBreak::debrisLifetime)
        .op("BreakWall", &BrickBreak::BreakWall);
}

void BrickBreak::Start() {
    if (engine::Object* parent = object().parent()) BB_ = parent->GetComponent<BrickBreak>();
    engine::Object* frame = parentObj.get();
    if (!frame) return;
    if (isParentMeshCol)
        for (auto* collider : frame->GetComponentsInChildren<engine::MeshCollider>(true))
            parentMeshCol.emplace_back(collider);
    if (isParentRB)
        for (auto* body : frame->GetComponentsInChildren<engine::Rigidbody>(true))
            parentRB.emplace_back(body);
}

void BrickBreak::OnTriggerEnter(engine::Collider& other) {
    Touched(other);
}

void BrickBreak::OnCollisionEnter(engine::Collision& collision) {
    if (collision.collider) Touched(*collision.collider);
}

void BrickBreak::Touched(const engine::Collider& other) {
    if (destroyed() || !ColliderRoot(other).CompareTag(tags::Car)) return;
    BrickBreak* wall = BB_.get();
    if (!wall) return; // a brick outside a wall cannot bring anything down
    engine::Rigidbody* car = other.attachedRigidbody();
    if (!wall->released_ && car && !car->isKinematic()) wall->TakeMomentum(*car);
    wall->BreakWall();
    engine::Destroy(this); // each brick fires once
}

void BrickBreak::FixedUpdate() {
    if (!released_ || breakableRB.empty()) return;
    sinceBreak_ += engine::Time::fixedDeltaTime();
    std::optional<engine::Bounds> car =
        sinceBreak_ > debrisKnockTime ? CarReach() : std::optional<engine::Bounds>();
    for (auto& brick : breakableRB)
        if (engine::Rigidbody* body = brick.get(); body && ClearAway(*body, car ? &*car : nullptr))
            engine::Destroy(&body->object());
}

// Whether a loose brick should go now: its time is up, it reached the car after the knock, or it
// lies settled where the camera does not see it.
bool BrickBreak::ClearAway(const engine::Rigidbody& brick, const engine::Bounds* car) const {
    if (sinceBreak_ >= debrisLifetime) return true;
    engine::Bounds at = BoundsOf(brick);
    if (car && Overlap(at, *car)) return true;
    return Settled(brick) && OutOfView(at);
}

// The car that breaks the wall pushes through the bricks in its path as they stand, before they
// turn into light debris: its speed along its way drops as in a head-on push that carries those
// bricks (at the mass the wall was built with) along with it. The change is applied at the car's
// centre of mass, so it slows the car without turning it.
void BrickBreak::TakeMomentum(engine::Rigidbody& car) {
    engine::Vec3 v = car.velocity();
    engine::Vec3 flat{v.x, 0, v.z};
    float speed = flat.Magnitude();
    std::optional<engine::Bounds> body = SolidBounds(*car.object().root());
    if (speed < 0.5f || !body || car.mass() <= 0) return;
    engine::Vec3 way = flat / speed, side{way.z, 0, -way.x};
    float halfWidth = std::fabs(side.x) * body->extents.x + std::fabs(side.z) * body->extents.z;
    float top = body->center.y + body->extents.y;
    float inPath = 0;
    for (auto& brick : breakableRB) {
        engine::Rigidbody* piece = brick.get();
        if (!piece) continue;
        engine::Bounds at = BoundsOf(*piece);
        engine::Vec3 d = at.center - body->center;
        float reach = halfWidth + std::fabs(side.x) * at.extents.x + std::fabs(side.z) * at.extents.z;
        if (std::fabs(engine::Dot(d, side)) <= reach && at.center.y - at.extents.y < top)
            inPath += piece->mass();
    }
    if (inPath <= 0) return;
    float along = speed * inPath / (car.mass() + inPath);
    car.SetVelocity(v - way * along);
}

void BrickBreak::BreakWall() {
    // The wall's own sound, if it has one, plays when it first comes down.
    if (!released_)
        if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    released_ = true;
    if (isParentMeshCol)
        for (auto& collider : parentMeshCol)
            if (collider) collider->SetTrigger(false);
    if (isParentRB)
        for (auto& body : parentRB)
            if (body) body->SetKinematic(false);
    for (auto& brick : breakableRB) {
        engine::Rigidbody* body = brick.get();
        if (!body) continue;
        body->SetKinematic(false);
        if (debrisMass > 0) body->SetMass(debrisMass);
        body->WakeUp();
        if (auto* box = body->GetComponent<engine::BoxCollider>()) box->SetTrigger(false);
    }
}

} // namespace game
