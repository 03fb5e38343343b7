#include "game/screens/startup/Splash.h"

#include "engine/core/Engine.h"

namespace game {

void Splash::Start() {
    StartRoutine(Delay_(kWaitSeconds));
}

engine::Routine Splash::Delay_(float remaining) {
    // Counted in frame deltas, so a long frame ends the wait early.
    while (remaining > 0) {
        remaining -= engine::Time::deltaTime();
        co_await engine::EndOfFrame{};
    }
    engine::Engine::Current().LoadScene(kMainMenuIndex);
}

} // namespace game
