#include "game/screens/menu/RatePrompt.h"

#include "engine/core/Object.h"
#include "engine/platform/OpenUrl.h"
#include "engine/store/PlayerPrefs.h"
#include "game/common/Constant.h"

namespace game {

using engine::PlayerPrefs;

void RatePrompt::OnEnable() {
    if (PlayerPrefs::GetInt("Rate") == 1) object().SetActive(false);
}

void RatePrompt::Yes() {
    PlayerPrefs::SetInt("Rate", 1);
    PlayerPrefs::SetFloat(Constant::rateGame, 1.0f);
    PlayerPrefs::Save();
    engine::OpenStoreURL(PlayerPrefs::GetString(Constant::rateURL));
    object().SetActive(false);
}

void RatePrompt::Later() {
    object().SetActive(false);
}

void RatePrompt::Never() {
    PlayerPrefs::SetInt("NUMOFLEVELPLAYED", -1);
    PlayerPrefs::Save();
    object().SetActive(false);
}

} // namespace game
