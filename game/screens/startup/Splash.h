#pragma once
// The splash controller: held disabled by its scene until the consent popup enables it, then waits
// about two seconds of game time and loads the main menu (build index 1).
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class Splash : public engine::Component {
public:
    void Start() override;
    engine::Routine Delay_(float remaining);
    static void Register(engine::TypeBuilder<Splash>&) {}

    static constexpr int kMainMenuIndex = 1;
    static constexpr float kWaitSeconds = 2.0f;
};

} // namespace game
