/*
 * Runs the main menu from the stored preferences, which hold the balances, the control scheme, the
 * chosen mode and the rate prompt's state. Awake publishes the instance and hooks up the reward
 * callback; Start settles the rate prompt, the sound and the texts. After that the registered
 * operations do the work: some swap panels, others store a choice and load a scene. A rewarded
 * video runs in two halves, ShowVideoAdsRewarded naming the reward and RewardPlayer paying it when
 * the callback comes.
 */
#include "game/screens/menu/MainMenu.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/platform/OpenUrl.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Balance.h"
#include "game/common/Constant.h"
#include "game/common/StoredKeys.h"
#include "game/common/Tags.h"
#include "game/screens/menu/MenuAudio.h"
#include "game/screens/menu/RatePrompt.h"
#include "game/services/ads/AdRewardManager.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/RewardScreens.h"

namespace game {

using engine::PlayerPrefs;
using RewardType = services::AdRewardManager::RewardType;

void MainMenu::Register(engine::TypeBuilder<MainMenu>& t) {
    t.field("modePanel", &MainMenu::modePanel)
        .field("quitPanel", &MainMenu::quitPanel)
        .field("carSelectionMenu", &MainMenu::carSelectionMenu)
        .field("tiltCtrl", &MainMenu::tiltCtrl)
        .field("buttonCtrl", &MainMenu::buttonCtrl)
        .field("SettingPanel", &MainMenu::SettingPanel)
        .field("ratePlanel", &MainMenu::ratePlanel)
        .field("achievementPanel", &MainMenu::achievementPanel)
        .field("mainMenu", &MainMenu::mainMenu)
        .field("rateGroup", &MainMenu::rateGroup)
        .field("_audio", &MainMenu::_audio)
        .field("coinsText", &MainMenu::coinsText)
        .field("gemText", &MainMenu::gemText)
        .op("Play", &MainMenu::Play)
        .op("Setting", &MainMenu::Setting)
        .op("CloseSettPanel", &MainMenu::CloseSettPanel)
        .op("achievementbtn_", &MainMenu::achievementbtn_)
        .op("achieveBackbtn_", &MainMenu::achieveBackbtn_)
        .op("QuitPanel", &MainMenu::QuitPanel)
        .op("QuitpanelOFF", &MainMenu::QuitpanelOFF)
        .op("Applicationquit_", &MainMenu::Applicationquit_)
        .op("Back", &MainMenu::Back)
        .op("FreeMode", &MainMenu::FreeMode)
        .op("CareerMode", &MainMenu::CareerMode)
        .op("TrickMode", &MainMenu::TrickMode)
        .op("SetControlsMode", &MainMenu::SetControlsMode)
        .op("MoreGames", &MainMenu::MoreGames)
        .op("Like", &MainMenu::Like)
        .op("PrivacyPolicy", &MainMenu::PrivacyPolicy)
        .op("RateUs", &MainMenu::RateUs)
        .op("UpdateCoins", &MainMenu::UpdateCoins)
        .op("ShowInterstitial", &MainMenu::ShowInterstitial)
        .op("ShowVideoAdsRewarded", &MainMenu::ShowVideoAdsRewarded)
        .op("RewardPlayer", &MainMenu::RewardPlayer);
}

void MainMenu::Awake() {
    // Written only when the key is absent, so a quality stored earlier survives.
    if (!PlayerPrefs::HasKey(keys::Quality.name)) WritePref(keys::Quality, 0);
    instance = this;
    services::RewardScreens::SetMainMenu(*this, [this] { RewardPlayer(); });
}

void MainMenu::Start() {
    // Counting comes first, so the start in progress is included when RatePromptWanted compares
    // the count.
    CountStartForRatePrompt();
    ShowPanel(ratePlanel, RatePromptWanted());
    if (auto* prompt = ratePlanel ? ratePlanel->GetComponent<RatePrompt>() : nullptr)
        prompt->ShowRateButton();
    if (ReadPref(keys::Rate) == 1) ShowInterstitial();
    // With no rating link stored, the rate group is dimmed to half and takes no input.
    bool canRate = !ReadPref(keys::RateURL).empty();
    if (rateGroup) {
        rateGroup->alpha = canRate ? 1.0f : 0.5f;
        rateGroup->interactable = canRate;
    }
    _audio = GetComponent<engine::AudioSource>();
    ApplySound();
    UpdateCoins();
    RefreshControlButtons();
}

// One count for every menu start once the first level has been finished.
void MainMenu::CountStartForRatePrompt() {
    if (ReadPref(keys::LevelComplete) < 2) return;
    WritePref(keys::EnableCount, ReadPref(keys::EnableCount) + 1);
}

// A player who chose Never ("NUMOFLEVELPLAYED" = -1) is not asked again.
bool MainMenu::RatePromptWanted() const {
    // All five conditions must hold: with a limit of 3, a count of 3 is still too low and 4
    // passes. An empty rating link alone keeps the prompt away, since there would be nothing to
    // open.
    return ReadPref(keys::EnableCount) > kRatePromptStarts && ReadPref(keys::Rate) != 1 &&
           !ReadPref(keys::RateURL).empty() && ReadPref(keys::NumOfLevelPlayed) != -1 &&
           RatePrompt::LaterWaitOver();
}

void MainMenu::ApplySound() {
    if (SoundOn()) {
        engine::AudioListener::volume = 1.0f;
        return;
    }
    // The volume is set to 0 before the camera is looked up, so the sound is off even if no object
    // carries the camera tag; the listener is disabled on top of that when one is found.
    engine::AudioListener::volume = 0.0f;
    if (engine::Object* camera = engine::FindWithTag(tags::MainCamera))
        if (auto* listener = camera->GetComponent<engine::AudioListener>()) listener->SetEnabled(false);
}

void MainMenu::PlayClick() {
    if (_audio) _audio->Play();
}

// The stored scheme is compared with "Tilt" alone: any other text, an empty one included, lights
// the button control at 1.0 and dims tilt to 0.6. A new scheme must be stored before this is
// called.
void MainMenu::RefreshControlButtons() {
    bool tilt = ReadPref(keys::ControlScheme) == "Tilt";
    auto tint = [](const engine::Ref<engine::Button>& button, float alpha) {
        if (!button) return;
        if (auto* image = button->GetComponent<engine::Image>()) image->color = {1, 1, 1, alpha};
    };
    tint(tiltCtrl, tilt ? 1.0f : 0.6f);
    tint(buttonCtrl, tilt ? 0.6f : 1.0f);
}

void MainMenu::Play() {
    PlayClick();
    ShowPanel(carSelectionMenu, true);
    ShowPanel(mainMenu, false);
}

void MainMenu::Setting() {
    PlayClick();
    ShowPanel(SettingPanel, true);
    ShowPanel(mainMenu, false);
}

void MainMenu::CloseSettPanel() {
    PlayClick();
    ShowPanel(SettingPanel, false);
    ShowPanel(mainMenu, true);
}

void MainMenu::achievementbtn_() {
    PlayClick();
    ShowPanel(achievementPanel, true);
    ShowPanel(mainMenu, false);
}

void MainMenu::achieveBackbtn_() {
    PlayClick();
    ShowPanel(achievementPanel, false);
    ShowPanel(mainMenu, true);
}

// The main menu is left shown here, unlike for settings and achievements, so QuitpanelOFF has
// nothing to bring back.
void MainMenu::QuitPanel() {
    PlayClick();
    ShowPanel(quitPanel, true);
}

void MainMenu::QuitpanelOFF() {
    PlayClick();
    ShowPanel(quitPanel, false);
}

void MainMenu::Applicationquit_() {
    PlayClick();
    engine::Engine::Current().RequestQuit();
}

void MainMenu::Back() {
    PlayClick();
    ShowPanel(modePanel, false);
    ShowPanel(carSelectionMenu, true);
}

// Both choices store the mode as "Free" and load the same scene; IsStuntMode is the flag that
// tells them apart, 0 for free and 1 for stunt. All of it is written before the loading screen is
// created, so the new scene can read it, and it stays written if the prefab cannot be created.
void MainMenu::FreeMode(bool freeMode) {
    if (freeMode) {
        WritePref(keys::IsStuntMode, 0);
        WritePref(keys::FreeMode, 1.0f);
    } else {
        WritePref(keys::IsStuntMode, 1);
        WritePref(keys::StuntMode, ReadPref(keys::StuntMode) + 1.0f);
    }
    PlayClick();
    WritePref(keys::Mode, "Free");
    engine::Object* screen = engine::Resources::InstantiatePrefab("loading screen canvas");
    if (!screen) return;
    screen->SendMessage("LoadLevel", engine::Value(kFreeRideIndex));
}

void MainMenu::CareerMode() {
    PlayClick();
    // Cleared because FreeMode may have left it at 1 from an earlier stunt ride.
    WritePref(keys::IsStuntMode, 0);
    WritePref(keys::Mode, "Career");
    engine::Engine::Current().LoadScene("Level Selection");
}

void MainMenu::TrickMode() {
    PlayClick();
}

void MainMenu::SetControlsMode(std::string controls_) {
    PlayClick();
    WritePref(keys::ControlScheme, controls_);
    RefreshControlButtons();
}

void MainMenu::MoreGames() {
    PlayClick();
    engine::OpenURL(Constant::m_MoreGames());
}

void MainMenu::Like() {
    WritePref(keys::LikeMarlo, 1.0f);
    PlayClick();
    engine::OpenURL(Constant::m_MarloLike());
}

void MainMenu::PrivacyPolicy() {
    PlayClick();
    engine::OpenURL(Constant::m_PrivacyPolicy());
}

void MainMenu::RateUs() {
    PlayClick();
    ShowPanel(ratePlanel, true);
}

// Copies the balances into the texts once; nothing in this class polls them, so it must be called
// again after coins or gems change.
void MainMenu::UpdateCoins() {
    if (coinsText) coinsText->text = std::to_string(ReadPref(keys::Coins));
    if (gemText) gemText->text = std::to_string(ReadPref(keys::Gems));
}

void MainMenu::ShowInterstitial() {
    if (!services::AdsManager::instance) {
        engine::Log::Info("Adsmanager is Null");
        return;
    }
    services::AdsManager::instance->ShowInterstitial();
}

void MainMenu::ShowVideoAdsRewarded(int reward) {
    // The number is cast straight to RewardType, so the caller must pass a value of that enum. It
    // is set before the video starts because RewardPlayer reads it when the callback comes.
    if (services::AdRewardManager::RM) services::AdRewardManager::RM->rewardType = RewardType(reward);
    if (!services::AdsManager::instance) {
        engine::Log::Info("Adsmanager is Null");
        return;
    }
    services::AdsManager::instance->ShowRewardedVideo();
}

void MainMenu::RewardPlayer() {
    // Other reward types are left alone here, so a video watched for something else does not add a
    // gem.
    if (!services::AdRewardManager::RM || services::AdRewardManager::RM->rewardType != RewardType::GemReward)
        return;
    ChangeBalance(keys::Gems, 1);
    UpdateCoins();
}

} // namespace game
