#pragma once
// The kinds of goal an achievement measures. Goals are identified by their stored key; nothing
// consults this enumeration, scene files may name its values.
namespace game {

enum class Tasks {
    TotalDrift = 0,
    SingleDrift = 1,
    TotalDriftDistance = 2,
    SingleDriftDistance = 3,
    TotalJumpDistance = 4,
    SingleJumpDistance = 5,
    CarRepaired = 6,
    LevelRestart = 7,
    StuntMode = 8,
    Rate = 9,
    YelkLike = 10,
    PlayLevels = 11,
};

} // namespace game
