#pragma once
// The ring run, every level's goal unless another outranks it: the rings are passed in order and
// the last one wins; with a countdown, the clock reaching zero first loses.
#include "game/mission/MissionKind.h"

namespace game {

class OrderedRings : public MissionKind {
public:
    const char* name() const override { return "ordered rings"; }
    bool Applies(const LevelManager& level) const override;
    int goalRank() const override { return 1; }
    void Decide(LevelManager& level) const override;
};

} // namespace game
