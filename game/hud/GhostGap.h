#pragma once
// The gap to the ghost on the HUD: each time the player passes a ring (after the start ring) that
// the ghost passed too, the label shows how far ahead (green, "-1.24") or behind (red, "+0.80") the
// player is, in seconds of run time, for `holdSeconds`. The label stays hidden without a ghost.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class GhostCar;

class GhostGap : public engine::Component {
public:
    static constexpr engine::Color kAheadColor{0.30f, 0.90f, 0.35f, 1};
    static constexpr engine::Color kBehindColor{1.0f, 0.32f, 0.28f, 1};

    engine::Ref<engine::Text> gapText;
    float holdSeconds = 4;

    void Start() override;
    void Update() override;

    // The last gap shown (s, negative: ahead of the ghost).
    float gap() const { return gap_; }
    // "-1.24" (ahead), "+0.80" (behind), "+0.00" for a dead heat.
    static std::string GapText(float gap);

    static void Register(engine::TypeBuilder<GhostGap>& t);

private:
    void Show(float gap);
    GhostCar* Ghost();

    engine::Ref<GhostCar> ghost_; // the one found last, kept while a search would find it again
    size_t eventsSeen_ = 0;
    float gap_ = 0;
    float shownUntil_ = -1;
};

} // namespace game
