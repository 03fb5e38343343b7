#pragma once
// One goal of the catalogue: the statement shown, the coins it pays, and the target that the stored
// float under `playerPref_` must reach. Index = row position (0..2) + 3 x tier; 33 goals in 11 tiers.
#include "engine/data/TypeBuilder.h"

#include <string>

namespace game {

struct Achievement {
    std::string statement_;
    int reward_ = 0;
    int achievementValue = 0;
    std::string playerPref_;

    static constexpr int kTiers = 11;
    static constexpr int kRowsPerTier = 3;
    static constexpr int kCount = kTiers * kRowsPerTier;

    // The goal at a catalogue index; any index outside 0..32 gets the fallback goal.
    static Achievement At(int index);
    // Whether the stored statistic has reached the target.
    bool Reached() const;

    static void Register(engine::RecordBuilder<Achievement>& b) {
        b.field("statement_", &Achievement::statement_)
            .field("reward_", &Achievement::reward_)
            .field("achievementValue", &Achievement::achievementValue)
            .field("playerPref_", &Achievement::playerPref_);
    }
};

} // namespace game
