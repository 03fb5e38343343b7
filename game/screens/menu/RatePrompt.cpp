#include "game/screens/menu/RatePrompt.h"

#include "engine/core/Object.h"
#include "engine/platform/OpenUrl.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/Constant.h"

#include <cstdint>

namespace game {

using engine::PlayerPrefs;

namespace {

int Starts() {
    return PlayerPrefs::GetInt(Constant::enableCount);
}
int Unlocked() {
    return PlayerPrefs::GetInt("LevelComplete", 1);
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
    if (PlayerPrefs::GetInt("Rate") == 1) object().SetActive(false);
}

void RatePrompt::Yes() {
    PlayerPrefs::SetInt("Rate", 1);
    PlayerPrefs::SetFloat(Constant::rateGame, 1.0f);
    PlayerPrefs::Save();
    engine::OpenStoreURL(PlayerPrefs::GetString(Constant::rateURL));
    ShowRateButton();
    object().SetActive(false);
}

void RatePrompt::Later() {
    PlayerPrefs::SetInt(kLaterStartKey, Starts());
    PlayerPrefs::SetInt(kLaterLevelKey, Unlocked());
    PlayerPrefs::Save();
    object().SetActive(false);
}

void RatePrompt::Never() {
    PlayerPrefs::SetInt("NUMOFLEVELPLAYED", -1);
    PlayerPrefs::Save();
    object().SetActive(false);
}

bool RatePrompt::LaterWaitOver() {
    if (!PlayerPrefs::HasKey(kLaterStartKey)) return true;
    // In 64 bits: a hand-edited store may hold any integer in either key.
    const int64_t since = int64_t(Starts()) - PlayerPrefs::GetInt(kLaterStartKey);
    const int64_t won = int64_t(Unlocked()) - PlayerPrefs::GetInt(kLaterLevelKey);
    if (since < 0) return true; // a counter that went back (a restored store): the wait is void
    return (since >= kLaterStarts && won >= kLaterWins) || since >= kLaterStartsAlone;
}

void RatePrompt::ShowRateButton() {
    const bool rated = PlayerPrefs::GetInt("Rate") == 1;
    if (rated && rateLabel) rateLabel->text = "RATED";
    if (rateButton) rateButton->interactable = !rated;
}

} // namespace game
