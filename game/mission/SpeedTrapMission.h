#pragma once
// A speed trap (`speedTrapMode_`, outranks a destruction mission): the car's speed in mph at each
// ring between the start and the last adds to the score; the last ring wins when the score reaches
// `speedtrap_Target`, and `leveltime` at or below zero loses at the next ring.
#include "game/mission/MissionKind.h"

namespace game {

class SpeedTrapMission : public MissionKind {
public:
    const char* name() const override { return "speed trap"; }
    bool Applies(const LevelManager& level) const override;
    int goalRank() const override { return 3; }
    void OnSetUp(LevelManager& level) const override;
    void Decide(LevelManager& level) const override;
};

} // namespace game
