#pragma once
// A destruction mission (`destructionMode_`): the rings are targets passed in any order (none is
// marked next); `destructionAmout` passes, the start ring counted, win while `leveltime` is
// above zero, and the HUD shows both counts one less.
#include "game/mission/MissionKind.h"

namespace game {

class DestructionMission : public MissionKind {
public:
    const char* name() const override { return "destruction"; }
    bool Applies(const LevelManager& level) const override;
    int goalRank() const override { return 2; }
    void OnSetUp(LevelManager& level) const override;
    void Decide(LevelManager& level) const override;
    bool MarksNextRing() const override { return false; }
};

} // namespace game
