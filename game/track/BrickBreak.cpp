#include "game/track/BrickBreak.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Tags.h"
#include "game/track/ColliderRoot.h"

#include <algorithm>
#include <optional>

namespace game {

namespace {

// A brick moving with the car within this speed (m/s) for this long (s) rides on it.
constexpr float kRidingSpeed = 2.0f;
constexpr float kRidingTime = 0.25f;

// The car's solid body in its own frame: what lies over or under it.
struct Footprint {
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 lo, hi; // in the car's frame
    engine::Vec3 Local(const engine::Vec3& point) const { return rotation.Inverse() * (point - position); }
    // Whether a point lies over or under the body (within its outline seen from above).
    bool Covers(const engine::Vec3& point) const {
        engine::Vec3 p = Local(point);
        return p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z;
    }
    // Whether a point lies under the body: within its outline and below its middle.
    bool Under(const engine::Vec3& point) const {
        return Covers(point) && Local(point).y < (lo.y + hi.y) / 2;
    }
};

std::optional<Footprint> FootprintOf(engine::Object& car) {
    Footprint f{car.transform().position(), car.transform().rotation(), {}, {}};
    bool any = false;
    for (auto* collider : car.GetComponentsInChildren<engine::Collider>()) {
        if (collider->isTrigger()) continue;
        engine::Bounds b = collider->bounds();
        engine::Vec3 lo = b.min(), hi = b.max();
        for (int k = 0; k < 8; ++k) {
            engine::Vec3 corner{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
            engine::Vec3 p = f.rotation.Inverse() * (corner - f.position);
            f.lo =
                any ? engine::Vec3{std::min(f.lo.x, p.x), std::min(f.lo.y, p.y), std::min(f.lo.z, p.z)} : p;
            f.hi =
                any ? engine::Vec3{std::max(f.hi.x, p.x), std::max(f.hi.y, p.y), std::max(f.hi.z, p.z)} : p;
            any = true;
        }
    }
    if (!any) return std::nullopt;
    return f;
}

} // namespace

void BrickBreak::Register(engine::TypeBuilder<BrickBreak>& t) {
    t.field("breakableRB", &BrickBreak::breakableRB)
        .field("parentObj", &BrickBreak::parentObj)
        .field("isParentRB", &BrickBreak::isParentRB)
        .field("isParentMeshCol", &BrickBreak::isParentMeshCol)
        .field("debrisKnockTime", &BrickBreak::debrisKnockTime)
        .field("debrisMass", &BrickBreak::debrisMass)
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
    wall->BreakWall();
    engine::Destroy(this); // each brick fires once
}

void BrickBreak::FixedUpdate() {
    if (!released_ || breakableRB.empty()) return;
    sinceBreak_ += engine::Time::fixedDeltaTime();
    if (!debris_ && sinceBreak_ >= debrisKnockTime) {
        debris_ = true;
        for (auto& brick : breakableRB)
            if (engine::Rigidbody* body = brick.get()) body->SetDebris(true);
    }
    if (!debris_) ClearOffCar();
    if (sinceBreak_ >= debrisLifetime) ClearDebris();
}

// A brick under the car's body, or riding on it (within its outline seen from above, moving with it)
// for kRidingTime, becomes debris now, so the car neither climbs it nor carries it; one the car
// strikes head-on keeps hitting it.
void BrickBreak::ClearOffCar() {
    engine::Object* car = engine::FindWithTag(tags::Car);
    auto* carBody = car ? car->GetComponent<engine::Rigidbody>() : nullptr;
    std::optional<Footprint> outline = carBody ? FootprintOf(*car) : std::nullopt;
    ridingFor_.resize(breakableRB.size(), 0.0f);
    for (size_t i = 0; i < breakableRB.size(); ++i) {
        engine::Rigidbody* b = breakableRB[i].get();
        if (!b || b->isDebris() || b->isKinematic()) continue;
        const engine::Vec3 at = b->transform().position();
        const bool riding = outline && outline->Covers(at) &&
                            (b->velocity() - carBody->GetPointVelocity(at)).Magnitude() < kRidingSpeed;
        ridingFor_[i] = riding ? ridingFor_[i] + engine::Time::fixedDeltaTime() : 0.0f;
        if (ridingFor_[i] >= kRidingTime || (outline && outline->Under(at))) b->SetDebris(true);
    }
}

void BrickBreak::ClearDebris() {
    for (auto& brick : breakableRB)
        if (engine::Rigidbody* body = brick.get()) engine::Destroy(&body->object());
    breakableRB.clear();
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
