/*
 * Takes each frame's time off leveltime and, when it runs out, asks LevelManager for a verdict;
 * the level's goal, not the countdown, decides what that means.
 */
#include "game/mission/Countdown.h"

#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Text.h"
#include "game/common/Tags.h"
#include "game/mission/LevelManager.h"

namespace game {

// Win clears timeMode, so a won level's clock stops because this kind no longer applies.
bool Countdown::Applies(const LevelManager& level) const {
    return level.timeMode;
}

void Countdown::OnSetUp(LevelManager& level) const {
    engine::Object* group = engine::FindWithTag(tags::TimerText);
    if (!group) return;
    level.timerobj = group;
    level.Timertext = TextOfChild(*group, 1);
    ActivateChildren(*group, {1, 0});
}

void Countdown::OnFrame(LevelManager& level) const {
    if (level.ToCtrlUpdate) return;
    level.leveltime -= engine::Time::deltaTime();
    engine::Text* text = level.Timertext.get();
    if (text) text->text = engine::FormatFloat(level.leveltime, "00");
    if (level.leveltime <= 0) {
        // Set before the verdict, so expiry is judged only once.
        level.ToCtrlUpdate = true;
        level.IsTaskComplete();
    }
    if (level.leveltime <= 10 && text) text->color = engine::Color::Red();
}

} // namespace game
