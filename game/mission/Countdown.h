#pragma once
// A countdown (`timeMode`): `leveltime` counts down on the HUD timer (tag "Timertext") every
// frame until the level is won or the clock reaches zero, which is then judged once as a ring
// would be; the text turns red with 10 s left.
#include "game/mission/MissionKind.h"

namespace game {

class Countdown : public MissionKind {
public:
    const char* name() const override { return "countdown"; }
    bool Applies(const LevelManager& level) const override;
    void OnSetUp(LevelManager& level) const override;
    void OnFrame(LevelManager& level) const override;
};

} // namespace game
