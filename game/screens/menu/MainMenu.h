#pragma once
// The controller of the "Main Menu" scene, on the object named "Main Menu" (beside the garage). It
// shows the coin and gem balances, switches between the menu's panels, stores the control scheme
// and the game mode, starts the chosen mode, opens the outside links and pays the menu's gem video.
//
// A rate prompt appears for a player who has played a while: every menu start after the first
// finished level counts one in "EnableCount", and from the fourth such start the prompt is shown
// (until the player rates or chooses Never).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace engine {
class AudioSource;
class Button;
class CanvasGroup;
class Text;
} // namespace engine

namespace game {

class MainMenu : public engine::Component {
public:
    static inline engine::Ref<MainMenu> instance;

    engine::Ref<engine::Object> modePanel, quitPanel, carSelectionMenu, SettingPanel, ratePlanel,
        achievementPanel, mainMenu;
    engine::Ref<engine::Button> tiltCtrl, buttonCtrl;
    engine::Ref<engine::CanvasGroup> rateGroup;
    engine::Ref<engine::AudioSource> _audio;
    engine::Ref<engine::Text> coinsText, gemText;

    void Awake() override;
    void Start() override;

    void Play();
    void Setting();
    void CloseSettPanel();
    void achievementbtn_();
    void achieveBackbtn_();
    void QuitPanel();
    void QuitpanelOFF();
    void Applicationquit_();
    void Back();
    void FreeMode(bool freeMode);
    void CareerMode();
    void TrickMode();
    void SetControlsMode(std::string controls_);
    void MoreGames();
    void Like();
    void PrivacyPolicy();
    void RateUs(); // opens the rate prompt from the rate button

    void UpdateCoins();
    void ShowInterstitial();
    void ShowVideoAdsRewarded(int reward);
    void RewardPlayer();

    static constexpr int kFreeRideIndex = 3;
    static constexpr int kRatePromptStarts = 3; // the prompt needs more counted starts than this

    static void Register(engine::TypeBuilder<MainMenu>& t);

private:
    void PlayClick();
    void CountStartForRatePrompt();
    bool RatePromptWanted() const;
    void RefreshControlButtons();
    void ApplySound();
};

} // namespace game
