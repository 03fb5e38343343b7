#pragma once
// A script's `autopilot on|off`: while on, the level autopilot drives the player's car in every
// level the run enters, and says when it won or lost there.
#include "engine/core/Ref.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace game {
class LevelAutopilot;
class LevelManager;
} // namespace game

namespace app {

class ScriptAutopilot {
public:
    ScriptAutopilot();
    ScriptAutopilot(ScriptAutopilot&& o) noexcept;
    ~ScriptAutopilot();

    // Off hands the player's car back to its driver; either way the next level starts afresh.
    void Switch(bool on);
    // "off", "driving", "won" or "lost", in the current level.
    std::string State() const;
    // After each frame: drives the current level's car; prints "autopilot: won|lost \"SCENE\"" when
    // the level ends.
    void Step(std::ostream& out);

private:
    bool on_ = false;
    std::unique_ptr<game::LevelAutopilot> pilot_;
    engine::Ref<game::LevelManager> level_;
};

} // namespace app
