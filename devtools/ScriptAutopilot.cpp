/*
 * Keeps a LevelAutopilot for the level being played while a script has the autopilot on. Step,
 * called after each frame, replaces the pilot when the level changes, lets it drive until the
 * outcome is decided and then announces that outcome once; State reports from the same pilot.
 */
#include "devtools/ScriptAutopilot.h"

#include "devtools/LevelAutopilot.h"
#include "engine/core/Engine.h"
#include "game/common/Tags.h"
#include "game/mission/LevelManager.h"
#include "vehiclekit/FollowAI.h"

#include <ostream>

namespace app {

namespace {
// Hands the player's car back to its driver.
void StopAutopilot() {
    if (engine::Object* car = engine::FindWithTag(game::tags::Car))
        if (auto* ai = car->GetComponentInChildren<vehiclekit::FollowAI>(true)) ai->SetEnabled(false);
}
} // namespace

// Defined here, where LevelAutopilot is a complete type; the unique_ptr needs that to delete it,
// and the header only declares the class.
ScriptAutopilot::ScriptAutopilot() = default;
ScriptAutopilot::ScriptAutopilot(ScriptAutopilot&& o) noexcept = default;
ScriptAutopilot::~ScriptAutopilot() = default;

void ScriptAutopilot::Switch(bool on) {
    on_ = on;
    if (!on_) StopAutopilot();
    // Dropped when switching on as well, so a repeated "on" starts a new pilot at the next Step;
    // until then State says "driving".
    pilot_.reset();
}

std::string ScriptAutopilot::State() const {
    if (!on_) return "off";
    if (!pilot_ || pilot_->outcome() == game::AutopilotOutcome::Running) return "driving";
    return pilot_->outcome() == game::AutopilotOutcome::Won ? "won" : "lost";
}

void ScriptAutopilot::Step(std::ostream& out) {
    if (!on_) return;
    auto* level = engine::FindObjectOfType<game::LevelManager>();
    if (!level) {
        pilot_.reset();
        return;
    }
    if (!pilot_ || level_ != level) {
        pilot_ = std::make_unique<game::LevelAutopilot>();
        level_ = level;
    }
    // A finished pilot is kept but no longer stepped, which keeps the message below to one per
    // level.
    if (pilot_->outcome() != game::AutopilotOutcome::Running) return;
    pilot_->Step();
    if (pilot_->outcome() != game::AutopilotOutcome::Running)
        out << "autopilot: " << (pilot_->outcome() == game::AutopilotOutcome::Won ? "won" : "lost") << " \""
            << engine::Engine::Current().activeScene().name() << "\"\n";
}

} // namespace app
