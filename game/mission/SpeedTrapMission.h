#pragma once
// A speed trap (`speedTrapMode_`, outranks a destruction mission): the car's speed in mph at each
// ring between the start and the last adds to the score; the last ring wins when the score reaches
// `speedtrap_Target`, and `leveltime` at or below zero loses at the next ring. Its HUD group shows
// the last trap's speed over the target's share per trap (green when it made its share).
#include "engine/core/Math.h"
#include "game/mission/MissionKind.h"

namespace game {

class SpeedTrapMission : public MissionKind {
public:
    const char* name() const override { return "speed trap"; }
    bool Applies(const LevelManager& level) const override;
    int goalRank() const override { return 3; }
    void OnSetUp(LevelManager& level) const override;
    void Decide(LevelManager& level) const override;

    // The rings that score: every one between the start ring and the last.
    static int TrapCount(const LevelManager& level);
    // `speedtrap_Target` shared out evenly over the traps.
    static float TargetPerTrap(const LevelManager& level);
    static constexpr engine::Color kFastColor{0.45f, 1.0f, 0.45f, 1.0f};
    static constexpr engine::Color kSlowColor{1.0f, 0.55f, 0.4f, 1.0f};
};

} // namespace game
