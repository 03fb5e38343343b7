#pragma once
// The ghost of a career level: a translucent copy of the car of a kept run (the level's best run, or
// the autopilot's "developer" run when the level list chose it), following the run's poses at the
// player's run time (RunRecorder::runTime, so both start at the spawn). It has only the car's
// renderers: no body, no colliders, no sounds, no tag. Nothing is shown outside the career, with
// ghosts switched off in the settings, or without a sound run file of the level; a damaged or
// foreign file is named in the log and left as it is.
//
// Use: one GhostCar in the driving canvas ("Gameplay Canvas/Ghost");
//   game::GhostCar* g = game::GhostCar::Find();
//   if (g && g->shown()) { g->time(); g->car()->transform().position(); g->playback().RingTime(3); }
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "game/replay/CarLooks.h"
#include "game/replay/RunPlayback.h"

#include <string>

namespace engine {
class Object;
}

namespace game {

class RunRecorder;

// Which kept run a level's ghost is: "best" (the player's) or "developer" (the autopilot's).
inline constexpr std::string_view kGhostBest = "best";
inline constexpr std::string_view kGhostDeveloper = "developer";

class GhostCar final : public engine::Component {
public:
    float alpha = 0.35f; // how opaque the ghost is drawn

    void LateUpdate() override;
    void OnDestroy() override;

    bool shown() const { return bool(looks_); }
    engine::Object* car() const { return looks_.root.get(); }
    const RunPlayback& playback() const { return playback_; }
    const std::string& file() const { return file_; }
    // The run time the ghost is shown at (the player's).
    float time() const { return time_; }

    // The run file a level's ghost is read from, as the settings and the level list choose it; empty
    // when ghosts are off.
    static std::string ChosenFile(int level);
    static GhostCar* Find();
    static void Register(engine::TypeBuilder<GhostCar>& t);

private:
    void TryLoad(const RunRecorder& recorder);
    const engine::Object* CarTemplate() const;

    RunPlayback playback_;
    std::string file_;
    bool tried_ = false;
    float time_ = 0;
    CarLooks looks_;
};

} // namespace game
