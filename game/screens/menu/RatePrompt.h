#pragma once
// The main menu's rate prompt (Yes, Later, Never), on the prompt's own panel. It hides itself when
// enabled for a player who has already rated. Never is final: the menu asks that player no more.
// Later puts the next question off until the player has come back to the menu `kLaterStarts` more
// times and won `kLaterWins` more levels (or, with no level left to win, come back
// `kLaterStartsAlone` times); the wait is stored ("RateLaterStart", "RateLaterLevel"). Once the
// player has rated, the menu's rate button reads "RATED" and is no longer pressable.
//
// Scene fields: rateButton, rateLabel (the main menu's rate button and its caption).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

class RatePrompt : public engine::Component {
public:
    static constexpr int kLaterStarts = 5;
    static constexpr int kLaterWins = 2;
    static constexpr int kLaterStartsAlone = 15;

    engine::Ref<engine::Button> rateButton;
    engine::Ref<engine::Text> rateLabel;

    void OnEnable() override;
    void Yes();
    void Later();
    void Never();

    // Whether a Later answered before has waited long enough (true when none was given).
    static bool LaterWaitOver();
    // The rate button as it should read now: "RATED" and not pressable once the player has rated.
    void ShowRateButton();

    static void Register(engine::TypeBuilder<RatePrompt>& t);
};

} // namespace game
