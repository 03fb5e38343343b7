#include "game/mission/PickUp.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Tags.h"
#include "game/mission/LevelManager.h"
#include "game/mission/RingEffects.h"

namespace game {

void PickUp::Register(engine::TypeBuilder<PickUp>& t) {
    t.field("_LevelManager", &PickUp::_LevelManager).field("_audio", &PickUp::_audio);
}

void PickUp::Start() {
    _audio = GetComponent<engine::AudioSource>();
    if (object().name == "0") {
        object().tag = tags::Ring;
        if (_audio) _audio->mute = true;
    }
    if (engine::Object* manager = engine::FindWithTag(tags::LevelManager))
        _LevelManager = manager->GetComponent<LevelManager>();
}

bool PickUp::IsCar(engine::Collider& other) const {
    // The body's root decides, so a wheel or any other part of the car counts as the car.
    engine::Rigidbody* body = other.attachedRigidbody();
    engine::Object& entering = body ? body->object() : other.object();
    return entering.root()->CompareTag(tags::Car);
}

bool PickUp::IsItsTurn() const {
    return object().name == std::to_string(_LevelManager->collectedRings) || _LevelManager->destructionMode_;
}

void PickUp::OnTriggerEnter(engine::Collider& other) {
    // A car with several colliders enters several times in one step; the ring is gone after the first.
    if (!object().activeInHierarchy()) return;
    if (!IsCar(other)) return;
    if (!IsItsTurn()) return;
    if (object().name != "0")
        if (auto clip = engine::Resources::Load<engine::AudioClip>("RingSound"))
            if (engine::Object* camera = engine::FindWithTag(tags::MainCamera))
                engine::Audio::PlayClipAtPoint(clip, camera->transform().position());
    int index = -1;
    if (engine::ParseInt(object().name, index)) _LevelManager->lastRingPassed = index;
    _LevelManager->collectedRings += 1;
    _LevelManager->IsTaskComplete();
    _LevelManager->NextRing();
    if (object().name != "0") // the start ring is passed where the car is placed, unseen
        if (auto* effects = GetComponent<RingEffects>()) effects->Burst();
    object().root()->SetActive(false);
}

} // namespace game
