#pragma once
// The gameplay HUD controller on the driving canvas (tagged "Canves"): arranges the buttons for free
// drive or career, shows the level-complete and level-failed popups, skips to the next ring (for a
// rewarded video or a gem), puts the car back at the last passed ring, and shows ads.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "game/services/ads/AdRewardManager.h"

#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

class LevelManager;
class WinPopUp;

class CanvasManager_ : public engine::Component {
public:
    using RewardType = services::AdRewardManager::RewardType;

    // The HUD controller of the running driving scene; the newest one wins.
    static inline engine::Ref<CanvasManager_> instance;

    engine::Ref<engine::Button> skipbtn;
    engine::Ref<engine::Button> skipBtn_Gem;
    engine::Ref<engine::Button> respawnToCheckPoint_Btn;
    engine::Ref<engine::Button> resetPos_Btn;
    engine::Ref<engine::Object> losePopup;
    engine::Ref<engine::Object> completePopup;
    engine::Ref<engine::Object> HUD_;
    engine::Ref<engine::Object> car_;
    engine::Ref<LevelManager> levelmanager_;
    engine::Ref<WinPopUp> winPopUp;
    // The skip choice panel (hidden once the level has ended) and the level-failed popup's hint,
    // which says what the player missed.
    engine::Ref<engine::Object> skipChoice;
    engine::Ref<engine::Text> loseHint;

    static constexpr float kHudDelay = 0.2f;
    static constexpr float kRespawnLift = 2.0f;

    void Awake() override;
    void Start() override;

    void GameOver();
    void LevelComplete();
    void SkipBtn();
    void skipCheckPoint_Gem();
    void SkipPopUp();
    void Reward2x();
    void RewardPlayer(RewardType reward);
    void RespawnTocheckpoint();
    void ShowInterstitial();
    void ShowVideoAdsRewarded(RewardType reward);
    void SkipButtonDisable();
    // For buttons: show or hide the object at a scene path (inactive objects included).
    void ActivateObject(std::string path);
    void DeactivateObject(std::string path);
    // Whether the level-complete or level-failed popup is on screen.
    bool ResultShown() const;

    static void Register(engine::TypeBuilder<CanvasManager_>& t);

private:
    void SetUpHud();
    void HudInit(const std::string& gameMode);
    void FindLevelAndCar();
    int SkipTarget() const;
    int CheckpointRing() const;
    bool PlaceCarAtNextRing();
    void EndTeleport();
    engine::Routine VideoSkip();
    engine::Routine GemSkip();
    engine::Routine Respawn();
    static void ShowButton(const engine::Ref<engine::Button>& button, bool shown);
};

} // namespace game
