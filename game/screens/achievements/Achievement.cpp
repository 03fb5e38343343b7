/*
 * Holds the fixed table of goals and tests a goal against the player's stored statistics. A goal's
 * place in the table decides its tier and row, three to a tier, so inserting or reordering entries
 * moves goals to other tiers. Several goals share one key with rising targets, such as TotalDrift
 * at 1000, 2000 and 3000, so progress towards one counts towards the next.
 */
#include "game/screens/achievements/Achievement.h"

#include "engine/store/PlayerPrefs.h"

#include <array>

namespace game {

namespace {

// Statements are shown exactly as written here, trailing spaces included.
const std::array<Achievement, Achievement::kCount> kCatalogue{{
    {"Share Game To Get 2000 Coins ", 2000, 1, "Share"},
    {"Like Our Marlo To Get 3000 coins", 3000, 1, "LikeMarlo"},
    {"Play Stunt Mode ", 2000, 1, "StuntMode"},
    {"Rate The Game To Get 3000 Coins ", 3000, 1, "RateGame"},
    {"Complete Level 1 ", 2000, 1, "Levels"},
    {"Repair Your Car 5 Times", 2000, 5, "CarRepaired"},
    {"Score 150 By Drifting In Single Run", 2000, 150, "SingleDrift"},
    {"Cover 250m By Drifting In Single Run", 2000, 250, "SingleDriftDistance"},
    {"Purchase Any 1 Vehicle ", 2000, 1, "VehiclePurchase"},
    {"Restart Level 30 Times", 2000, 30, "LevelRestarted"},
    {"Score 1000 By Drifting", 2000, 1000, "TotalDrift"},
    {"Repair Your Car 15 Times", 2000, 15, "CarRepaired"},
    {"Cover Distance 1000m By Drifting", 2000, 1000, "DriftDistance"},
    {"Cover 1000m During AirTime", 2000, 1000, "JumpDistance"},
    {"Score 2000 By Drifting", 3000, 2000, "TotalDrift"},
    {"Score 200 By Drifting In Single Run ", 3000, 200, "SingleDrift"},
    {"Cover 1500m By Drifting", 3000, 1500, "DriftDistance"},
    {"Cover 300m By Drifting In Single Run", 3000, 300, "SingleDriftDistance"},
    {"Cover 1500m During AirTime", 3000, 1500, "JumpDistance"},
    {"Cover 150m In Single AirTime ", 4000, 150, "SingleJumpDistance"},
    {"Repair Your Car 30 Times", 2000, 30, "CarRepaired"},
    {"Cover 350m By Drifting In Single Run", 4000, 350, "SingleDriftDistance"},
    {"Cover 2000m During AirTime", 4000, 2000, "JumpDistance"},
    {"Cover 100m In Single AirTime ", 3000, 100, "SingleJumpDistance"},
    {"Score 3000 By Drifting", 4000, 3000, "TotalDrift"},
    {"Score 250 By Drifting In single Run ", 4000, 250, "SingleDrift"},
    {"Cover 2000m By Drifting", 4000, 2000, "DriftDistance"},
    {"Repair Your Car 50 Times", 3000, 50, "CarRepaired"},
    {"Restart Level 70 Times", 3000, 70, "LevelRestarted"},
    {"Play Stunt Mode 50 Times", 3000, 50, "StuntMode"},
    {"Repair Your Car 70 Times", 4000, 70, "CarRepaired"},
    {"Restart Level 100 Times", 4000, 100, "LevelRestarted"},
    {"Play Stunt Mode 100 Times", 4000, 100, "StuntMode"},
}};

} // namespace

// Returns a copy, so callers may change it without touching the table. Index 14, the third row of
// the fifth tier, gives "Score 2000 By Drifting". The fallback has the reward, target and key of
// index 10, so a bad index still yields a goal that can be shown and measured.
Achievement Achievement::At(int index) {
    if (index < 0 || index >= kCount) return {"Score 1000 By Driftting", 2000, 1000, "TotalDrift"};
    return kCatalogue[size_t(index)];
}

bool Achievement::Reached() const {
    // Meeting the target exactly counts as reached. A stored NaN compares false and leaves the
    // goal open.
    return engine::PlayerPrefs::GetFloat(playerPref_) >= float(achievementValue);
}

} // namespace game
