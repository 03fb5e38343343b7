/*
 * Stores the player's answer to the rate question and works out when a postponed question may
 * return. Later saves the current start count and level count as a baseline, and LaterWaitOver
 * measures today's counters against it. Each answer is saved at once and then hides the panel.
 */
#include "game/screens/menu/RatePrompt.h"

#include "engine/core/Object.h"
#include "engine/platform/OpenUrl.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/StoredKeys.h"

#include <cstdint>

namespace game {

using engine::PlayerPrefs;

namespace {

int Starts() {
    return ReadPref(keys::EnableCount);
}
int Unlocked() {
    return ReadPref(keys::LevelComplete);
}

} // namespace

void RatePrompt::Register(engine::TypeBuilder<RatePrompt>& t) {
    t.field("rateButton", &RatePrompt::rateButton)
        .field("rateLabel", &RatePrompt::rateLabel)
        .op("Yes", &RatePrompt::Yes)
        .op("Later", &RatePrompt::Later)
        .op("Never", &RatePrompt::Never);
}

void RatePrompt::OnEnable() {
    if (ReadPref(keys::Rate) == 1) object().SetActive(false);
}

void RatePrompt::Yes() {
    WritePref(keys::Rate, 1);
    WritePref(keys::RateGame, 1.0f);
    // Saved before the store page opens, so the answer is kept even if the player does not come
    // back.
    PlayerPrefs::Save();
    engine::OpenStoreURL(ReadPref(keys::RateURL));
    // Reads the Rate key again, so it has to follow the write above.
    ShowRateButton();
    object().SetActive(false);
}

void RatePrompt::Later() {
    WritePref(keys::RateLaterStart, Starts());
    WritePref(keys::RateLaterLevel, Unlocked());
    PlayerPrefs::Save();
    object().SetActive(false);
}

void RatePrompt::Never() {
    // The refusal is kept as -1 in this key; Rate stays untouched, so OnEnable does not hide the
    // panel because of it.
    WritePref(keys::NumOfLevelPlayed, -1);
    PlayerPrefs::Save();
    object().SetActive(false);
}

bool RatePrompt::LaterWaitOver() {
    // The presence of the key, not its value, tells whether Later was ever answered.
    if (!PlayerPrefs::HasKey(std::string(keys::RateLaterStart.name))) return true;
    // In 64 bits: a hand-edited store may hold any integer in either key.
    const int64_t since = int64_t(Starts()) - ReadPref(keys::RateLaterStart);
    const int64_t won = int64_t(Unlocked()) - ReadPref(keys::RateLaterLevel);
    if (since < 0) return true; // a counter that went back (a restored store): the wait is void
    // Example: Later is answered at start 10 with level count 3. At start 15 with count 5 the
    // differences are 5 and 2, so the wait is over; with the count still 3 it lasts until start
    // 25.
    return (since >= kLaterStarts && won >= kLaterWins) || since >= kLaterStartsAlone;
}

void RatePrompt::ShowRateButton() {
    const bool rated = ReadPref(keys::Rate) == 1;
    if (rated && rateLabel) rateLabel->text = "RATED";
    if (rateButton) rateButton->interactable = !rated;
}

} // namespace game
