#pragma once
// The in-track pause panel: resume, restart the track (counted in "LevelRestarted") or go home.
// The first time it is shown in a scene it applies the stored sound switch to the listener volume.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class PausePanel : public engine::Component {
public:
    void OnEnable() override;

    void Resume();
    void Restart();
    void Home();

    static void Register(engine::TypeBuilder<PausePanel>& t) {
        t.op("Resume", &PausePanel::Resume).op("Restart", &PausePanel::Restart).op("Home", &PausePanel::Home);
    }

private:
    bool soundApplied_ = false;
};

} // namespace game
