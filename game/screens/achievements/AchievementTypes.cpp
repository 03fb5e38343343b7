/*
 * Gives the engine the names of the achievement goals and of the component classes behind the
 * achievements panel and the share button.
 */
#include "game/screens/achievements/AchievementTypes.h"

#include "game/screens/achievements/AchievementData.h"
#include "game/screens/achievements/AchievementEffect.h"
#include "game/screens/achievements/AchievementManager.h"
#include "game/screens/achievements/ShareGame.h"
#include "game/screens/achievements/Tasks.h"

namespace game {

void RegisterAchievementTypes() {
    // The names and numbers repeat those of `Tasks` in Tasks.h by hand. A value added or
    // renumbered there needs the same change here, or a name would stand for another number than
    // the code's.
    engine::RegisterEnum<Tasks>({{"TotalDrift", 0},
                                 {"SingleDrift", 1},
                                 {"TotalDriftDistance", 2},
                                 {"SingleDriftDistance", 3},
                                 {"TotalJumpDistance", 4},
                                 {"SingleJumpDistance", 5},
                                 {"CarRepaired", 6},
                                 {"LevelRestart", 7},
                                 {"StuntMode", 8},
                                 {"Rate", 9},
                                 {"YelkLike", 10},
                                 {"PlayLevels", 11}});
    engine::RegisterType<AchievementManager>("AchievementManager");
    engine::RegisterType<AchievementData>("AchievementData");
    engine::RegisterType<AchievementEffect>("AchievementEffect");
    engine::RegisterType<ShareGame>("ShareGame");
}

} // namespace game
