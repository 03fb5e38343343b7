#pragma once
// The main menu's rate prompt (Yes, Later, Never), on the prompt's own panel. It hides itself when
// enabled for a player who has already rated. Never is final: the menu asks that player no more.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class RatePrompt : public engine::Component {
public:
    void OnEnable() override;
    void Yes();
    void Later();
    void Never();

    static void Register(engine::TypeBuilder<RatePrompt>& t) {
        t.op("Yes", &RatePrompt::Yes).op("Later", &RatePrompt::Later).op("Never", &RatePrompt::Never);
    }
};

} // namespace game
