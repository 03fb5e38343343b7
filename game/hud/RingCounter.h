#pragma once
// The "Ring 2 / 5" counter at the top of a ring run: the ring the player is heading for, counted
// from 1 after the start ring, over the rings to pass. It shows the last ring once all are passed.
// Without a ring chain (free drive) or in a destruction mission (any order, counted by the target
// counter) the counter's object is hidden.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class LevelManager;

class RingCounter : public engine::Component {
public:
    engine::Ref<engine::Text> counterText;

    void Start() override;
    void Update() override;
    // "Ring k / n" for a chain of n + 1 points with `collected` rings counted (the start ring included).
    static std::string CounterText(int collected, int points);

    static void Register(engine::TypeBuilder<RingCounter>& t);

private:
    engine::Ref<LevelManager> level_;
};

} // namespace game
