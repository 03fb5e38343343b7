/*
 * Polls the level manager every frame and turns its count of collected rings into the counter's
 * text. Start finds the manager and hides the object where there is nothing to count.
 */
#include "game/hud/RingCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/mission/LevelManager.h"

#include <algorithm>

namespace game {

std::string RingCounter::CounterText(int collected, int points) {
    int rings = points - 1;
    // With 6 points, 0 or 1 collected gives "Ring 1 / 5" and 6 gives "Ring 5 / 5". The inner max
    // keeps the upper bound from falling below 1, which std::clamp requires.
    int heading = std::clamp(collected, 1, std::max(rings, 1));
    return "Ring " + std::to_string(heading) + " / " + std::to_string(rings);
}

void RingCounter::Start() {
    level_ = engine::FindObjectOfType<LevelManager>();
    if (!level_ || level_->destructionMode_ || level_->ringPosition.size() < 2) object().SetActive(false);
}

void RingCounter::Update() {
    if (!level_ || !counterText) return;
    std::string text = CounterText(level_->collectedRings, int(level_->ringPosition.size()));
    if (counterText->text != text) counterText->text = text;
}

void RingCounter::Register(engine::TypeBuilder<RingCounter>& t) {
    t.field("counterText", &RingCounter::counterText);
}

} // namespace game
