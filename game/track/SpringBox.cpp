/*
 * Runs an endless rise, sink and rest cycle as a routine begun in Start, advancing one step per
 * frame. The object's local height is the position state, read back each step rather than kept in
 * a field. The routine also switches the box collider, which decides when OnTriggerEnter can throw
 * a body.
 */
#include "game/track/SpringBox.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace game {

void SpringBox::Register(engine::TypeBuilder<SpringBox>& t) {
    t.field("launchSpeed", &SpringBox::launchSpeed)
        .field("compressSpeed", &SpringBox::compressSpeed)
        .field("frequency", &SpringBox::frequency);
}

float SpringBox::Height() const {
    return transform().localPosition().y;
}

void SpringBox::SetHeight(float h) {
    engine::Vec3 p = transform().localPosition();
    p.y = h;
    transform().SetLocalPosition(p);
}

void SpringBox::SetColliderOn(bool on) {
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
}

void SpringBox::Start() {
    StartRoutine(Cycle());
}

engine::Routine SpringBox::Cycle() {
    counter_ = 0;
    SetColliderOn(true);
    while (true) {
        while (Height() < kTop) {
            // The clamp makes the rise land exactly on kTop, which ends the loop, and lifts a box
            // that sank too low to at least kLowest.
            SetHeight(std::clamp(Height() + engine::Time::deltaTime() * launchSpeed, kLowest, kTop));
            co_await engine::EndOfFrame{};
        }
        SetColliderOn(false);
        while (Height() > kBottom) {
            // The sink has no clamp, so it may end a little under kBottom: steps of 0.04 can take
            // 0.07 to 0.03, and the next rise starts from there.
            SetHeight(Height() - engine::Time::deltaTime() * compressSpeed);
            co_await engine::EndOfFrame{};
        }
        // With a frequency of 0 this loop is skipped and the box rises again at once.
        while (frequency > counter_) {
            counter_ += engine::Time::deltaTime();
            co_await engine::EndOfFrame{};
        }
        counter_ = 0;
        SetColliderOn(true);
    }
}

void SpringBox::OnTriggerEnter(engine::Collider& other) {
    engine::Rigidbody* body = other.attachedRigidbody();
    if (!body) return;
    // The push acts at the point of the other collider's bounds nearest the box, so an off-centre
    // hit can also turn the body.
    body->AddForceAtPosition({0, kThrowForce, 0}, other.ClosestPointOnBounds(transform().position()),
                             engine::ForceMode::Force);
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

} // namespace game
