/*
 * Polls the level for a win each frame, then turns the time since that win into a progress from 0
 * to 1 that drives opacity and scale together. Start applies progress 0, so the banner is
 * invisible before its first update. The shown flag latches, so the clip and the log line come
 * once.
 */
#include "game/hud/FinishBanner.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "game/common/Tags.h"
#include "game/mission/LevelManager.h"

#include <algorithm>

namespace game {

void FinishBanner::Start() {
    level_ = engine::FindObjectOfType<LevelManager>();
    Apply(0);
}

void FinishBanner::Update() {
    if (!shown_ && level_ && level_->won()) Show();
    if (!shown_) return;
    shownFor_ += engine::Time::deltaTime();
    Apply(popSeconds > 0 ? std::min(shownFor_ / popSeconds, 1.0f) : 1.0f);
}

void FinishBanner::Show() {
    shown_ = true;
    engine::Log::Info("finish banner: level " + std::to_string(LevelManager::LevelNumber()) + " won");
    if (!sound) return;
    if (engine::Object* camera = engine::FindWithTag(tags::MainCamera))
        engine::Audio::PlayClipAtPoint(sound.asset, camera->transform().position());
}

// t runs from 0 (hidden, large) to 1 (shown at its own size).
void FinishBanner::Apply(float t) {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = object().AddComponent<engine::CanvasGroup>();
    group->alpha = t;
    group->blocksRaycasts = false;
    // With popScale 1.4 the scale is 1.4 at t 0, 1.2 at t 0.5 and exactly 1 at t 1.
    float s = popScale + (1 - popScale) * t;
    transform().SetLocalScale({s, s, 1});
}

void FinishBanner::Register(engine::TypeBuilder<FinishBanner>& t) {
    t.field("sound", &FinishBanner::sound)
        .field("popSeconds", &FinishBanner::popSeconds)
        .field("popScale", &FinishBanner::popScale);
}

} // namespace game
