#include "game/screens/menu/RatePrompt.h"

#include "engine/core/Object.h"
#include "engine/platform/OpenUrl.h"
#include "engine/store/PlayerPrefs.h"
#include "game/common/StoredKeys.h"

namespace game {

using engine::PlayerPrefs;

void RatePrompt::OnEnable() {
    if (ReadPref(keys::Rate) == 1) object().SetActive(false);
}

void RatePrompt::Yes() {
    WritePref(keys::Rate, 1);
    WritePref(keys::RateGame, 1.0f);
    PlayerPrefs::Save();
    engine::OpenStoreURL(ReadPref(keys::RateURL));
    object().SetActive(false);
}

void RatePrompt::Later() {
    object().SetActive(false);
}

void RatePrompt::Never() {
    WritePref(keys::NumOfLevelPlayed, -1);
    PlayerPrefs::Save();
    object().SetActive(false);
}

} // namespace game
