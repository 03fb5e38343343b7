#pragma once
// A mirrored level (`mirrorpoints`): the chain is driven backwards, its authored points reversed
// at creation, so the car starts at the last point facing the one before.
#include "game/mission/MissionKind.h"

namespace game {

class MirroredRings : public MissionKind {
public:
    const char* name() const override { return "mirrored"; }
    bool Applies(const LevelManager& level) const override;
    void OnCreate(LevelManager& level) const override;
};

} // namespace game
