#include "game/mission/SpeedTrapMission.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Text.h"
#include "game/mission/LevelManager.h"
#include "vehiclekit/Vehicle.h"

#include <algorithm>

namespace game {

namespace {
void Judge(LevelManager& level) {
    if (level.leveltime <= 0) return;
    if (level.SpeedTrap_Score >= level.speedtrap_Target) {
        level.Win();
        return;
    }
    level.HideTimer();
    level.Lose("Too slow: " + engine::FormatFloat(level.SpeedTrap_Score, "0") + " / " +
               engine::FloatToText(level.speedtrap_Target) + " mph at the speed traps.");
}

// The panel shows the trap just passed against what each trap must give on average, so the player
// reads at once whether that one was fast enough; the rule still adds the traps up.
void Score(LevelManager& level) {
    vehiclekit::Vehicle* car = level.vehicleParent_.get();
    float mph = car ? car->speed() * LevelManager::kMphPerMetrePerSecond : 0.0f;
    engine::Log::Info("trap : " + engine::FloatToText(mph));
    level.SpeedTrap_Score += mph;
    if (!level.speedtrap_score) return;
    level.speedtrap_score->text = engine::FormatFloat(mph, "0");
    level.speedtrap_score->color = mph >= SpeedTrapMission::TargetPerTrap(level)
                                       ? SpeedTrapMission::kFastColor
                                       : SpeedTrapMission::kSlowColor;
}
} // namespace

int SpeedTrapMission::TrapCount(const LevelManager& level) {
    return std::max(int(level.ringPosition.size()) - 2, 1);
}

float SpeedTrapMission::TargetPerTrap(const LevelManager& level) {
    return level.speedtrap_Target / float(TrapCount(level));
}

bool SpeedTrapMission::Applies(const LevelManager& level) const {
    return level.speedTrapMode_;
}

void SpeedTrapMission::OnSetUp(LevelManager& level) const {
    engine::Object* group = engine::Find("speedTrap objects");
    if (!group) return;
    level.speedTrap_Obj = group;
    ActivateChildren(*group, {0, 1, 2});
    level.speedtrap_score = TextOfChild(*group, 1);
    level.speedtap_target = TextOfChild(*group, 2);
    if (level.speedtap_target)
        level.speedtap_target->text = "/ " + engine::FormatFloat(TargetPerTrap(level), "0");
}

// The start ring scores nothing; the last one judges the score.
void SpeedTrapMission::Decide(LevelManager& level) const {
    if (level.collectedRings < 2) return;
    if (level.collectedRings == int(level.ringPosition.size())) return Judge(level);
    if (level.leveltime > 0)
        Score(level);
    else
        level.LoseOutOfTime(kRingsMissed);
}

} // namespace game
