/*
 * Looks up the tagged ring in Update and turns toward it in LateUpdate, so the turn uses the
 * target found in the same frame.
 */
#include "game/mission/DirectionalArrowScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/common/Tags.h"

namespace game {

void DirectionalArrowScript::Start() {
    if (engine::Engine::Current().activeScene().buildIndex() == kFreeRideIndex) object().SetActive(false);
}

void DirectionalArrowScript::Update() {
    engine::Object* next = engine::FindWithTag(tags::Ring);
    Target = next;
    if (!next) engine::Log::Info("NULL Target");
}

void DirectionalArrowScript::LateUpdate() {
    if (!Target) return;
    engine::Transform& own = transform();
    engine::Quat wanted = engine::Quat::LookRotation(Target->transform().position() - own.position());
    // Turns by a share of the remaining angle: damping 5 at 0.02 s per frame covers a tenth, so
    // the arrow slows as it lines up.
    own.SetRotation(engine::Quat::Slerp(own.rotation(), wanted, engine::Time::deltaTime() * damping));
}

} // namespace game
