/*
 * Runs the gameplay canvas: it picks the HUD buttons for the mode, swaps the HUD for the win or
 * lose popup, reports level events, and moves the car to a ring for skips and respawns. A rewarded
 * video goes out through ShowVideoAdsRewarded and comes back through RewardPlayer, which pays
 * coins or starts a skip. The car moves run as routines that wait for the end of the frame. They
 * share the level manager's collectedRings as the index of the next ring, so levelmanager_ and
 * car_ must be found before a car is placed.
 */
#include "game/level/CanvasManager_.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/level/LevelManager.h"
#include "game/state/Balance.h"
#include "game/state/WinPopUp.h"
#include "game/vehicle/HudLink.h"
#include "services/ads/AdsManager.h"
#include "services/ads/RewardScreens.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/InitHalVex.h"
#include "services/analytics/YelkAnalytics.h"

namespace game {

using engine::Object;
using Status = sdk::gameanalytics::ProgressionStatus;

// The strings are the names under which the members are reached from outside, so renaming one
// breaks whoever uses it; WinPopUp::Restart, for one, sends a message called "ShowInterstitial".
void CanvasManager_::Register(engine::TypeBuilder<CanvasManager_>& t) {
    t.field("skipbtn", &CanvasManager_::skipbtn)
        .field("skipBtn_Gem", &CanvasManager_::skipBtn_Gem)
        .field("respawnToCheckPoint_Btn", &CanvasManager_::respawnToCheckPoint_Btn)
        .field("resetPos_Btn", &CanvasManager_::resetPos_Btn)
        .field("losePopup", &CanvasManager_::losePopup)
        .field("completePopup", &CanvasManager_::completePopup)
        .field("HUD_", &CanvasManager_::HUD_)
        .field("car_", &CanvasManager_::car_)
        .field("levelmanager_", &CanvasManager_::levelmanager_)
        .field("winPopUp", &CanvasManager_::winPopUp)
        .op("GameOver", &CanvasManager_::GameOver)
        .op("LevelComplete", &CanvasManager_::LevelComplete)
        .op("SkipBtn", &CanvasManager_::SkipBtn)
        .op("skipCheckPoint_Gem", &CanvasManager_::skipCheckPoint_Gem)
        .op("SkipPopUp", &CanvasManager_::SkipPopUp)
        .op("Reward2x", &CanvasManager_::Reward2x)
        .op("RewardPlayer", &CanvasManager_::RewardPlayer)
        .op("RespawnTocheckpoint", &CanvasManager_::RespawnTocheckpoint)
        .op("ShowInterstitial", &CanvasManager_::ShowInterstitial)
        .op("ShowVideoAdsRewarded", &CanvasManager_::ShowVideoAdsRewarded)
        .op("SkipButtonDisable", &CanvasManager_::SkipButtonDisable)
        .op("ActivateObject", &CanvasManager_::ActivateObject)
        .op("DeactivateObject", &CanvasManager_::DeactivateObject);
}

void CanvasManager_::Awake() {
    // Awake makes the canvas reachable in three ways: the static instance, the HUD link that can
    // ask for an interstitial, and the reward screens, whose callback ends in RewardPlayer.
    instance = this;
    HudLink::Set(this, [this] { ShowInterstitial(); });
    services::RewardScreens::SetCanvasManager(*this, [this](RewardType reward) { RewardPlayer(reward); });
}

void CanvasManager_::Start() {
    // The level and the car are looked up only after kHudDelay. Skips and respawns can be asked
    // for earlier, which is why they call FindLevelAndCar themselves.
    Invoke([this] { SetUpHud(); }, kHudDelay, "SetUpHud");
}

void CanvasManager_::SetUpHud() {
    levelmanager_ = engine::FindObjectOfType<LevelManager>();
    car_ = engine::FindWithTag("Car");
    // With no stored mode the string is empty, which matches neither mode: HudInit then logs
    // nothing and leaves the buttons as they are.
    HudInit(engine::PlayerPrefs::GetString("Mode", ""));
}

void CanvasManager_::ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->object().SetActive(shown);
}

void CanvasManager_::HudInit(const std::string& gameMode) {
    const std::string level = std::to_string(LevelManager::LevelNumber());
    // Free driving has no rings to skip or return to, so it offers only the position reset; career
    // offers skip and respawn instead.
    if (gameMode == "Free") {
        services::InitHalVex::LogHalvexEvent("LevelStarted", "FreeMode", "Start");
        services::YelkAnalytics::LogEvent("ModeStarted", "FreeMode");
        services::AnalyticsManager::LogTesselEvents(Status::Start, "FreeMode");
        ShowButton(skipbtn, false);
        ShowButton(respawnToCheckPoint_Btn, false);
        ShowButton(resetPos_Btn, true);
    } else if (gameMode == "Career") {
        services::InitHalVex::LogHalvexEvent("LevelStarted", "CareerMode", level);
        services::YelkAnalytics::LogLevelEvent(LevelManager::LevelNumber(), "LevelStarted", "CareerMode");
        services::AnalyticsManager::LogTesselEvents(Status::Start, "CareerMode", level);
        ShowButton(skipbtn, true);
        ShowButton(respawnToCheckPoint_Btn, true);
        ShowButton(resetPos_Btn, false);
    }
}

// The events carry the "CareerMode" label whatever mode is stored. Both losePopup and HUD_ must be
// assigned.
void CanvasManager_::GameOver() {
    const int n = LevelManager::LevelNumber();
    services::InitHalVex::LogHalvexEvent("LevelFailed", "CareerMode", std::to_string(n));
    services::YelkAnalytics::LogLevelEvent(n, "LevelFailed", "CareerMode");
    services::AnalyticsManager::LogTesselEvents(Status::Fail, "CareerMode", std::to_string(n));
    losePopup->SetActive(true);
    HUD_->SetActive(false);
}

void CanvasManager_::LevelComplete() {
    const int n = LevelManager::LevelNumber();
    services::InitHalVex::LogHalvexEvent("LevelComplete", "CareerMode", std::to_string(n));
    services::YelkAnalytics::LogLevelEvent(n, "LevelComplete", "CareerMode");
    services::AnalyticsManager::LogTesselEvents(Status::Complete, "CareerMode", std::to_string(n));
    completePopup->SetActive(true);
    HUD_->SetActive(false);
}

void CanvasManager_::SkipBtn() {
    ShowVideoAdsRewarded(RewardType::SkipCheckpoint);
}

void CanvasManager_::Reward2x() {
    ShowVideoAdsRewarded(RewardType::Reward2x);
}

void CanvasManager_::ShowVideoAdsRewarded(RewardType reward) {
    // ShowRewardedVideo takes no argument, so the wanted reward is left on the reward manager
    // before the video starts.
    if (services::AdRewardManager::RM) services::AdRewardManager::RM->rewardType = reward;
    if (!services::AdsManager::instance) {
        engine::Log::Info("Adsmanager is Null");
        return;
    }
    services::AdsManager::instance->ShowRewardedVideo();
}

// Called back by the reward screens. Doubling goes to the popup, which pays and updates its own
// text; a checkpoint skip moves the car at no cost in gems. Any other reward type does nothing.
void CanvasManager_::RewardPlayer(RewardType reward) {
    if (reward == RewardType::Reward2x) {
        winPopUp->button2x();
    } else if (reward == RewardType::SkipCheckpoint) {
        StartRoutine(VideoSkip());
    }
}

void CanvasManager_::ShowInterstitial() {
    if (!services::AdsManager::instance) {
        engine::Log::Info("Adsmanager is Null");
        return;
    }
    services::AdsManager::instance->veltoscript->ShowInterstitial();
}

void CanvasManager_::FindLevelAndCar() {
    // References already found are kept; only missing ones are searched for.
    if (!levelmanager_) levelmanager_ = engine::FindObjectOfType<LevelManager>();
    if (!car_) car_ = engine::FindWithTag("Car");
}

// Puts the car into the ring to pass next; false when every ring is already passed.
bool CanvasManager_::PlaceCarAtNextRing() {
    LevelManager& level = *levelmanager_;
    // Rings are counted from the start, so the count is also the index of the next one: with rings
    // 0 and 1 collected, k is 2. Position and rotation come from two lists, and k must lie inside
    // both.
    const int k = level.collectedRings;
    const int count = int(level.ringPosition.size());
    if (k >= count || k >= int(level.ringsobject.size())) return false;
    engine::Transform& car = car_->transform();
    car.SetPositionAndRotation(level.ringPosition[k], level.ringsobject[k]->transform().rotation());
    // The last ring faces back toward the one before it.
    if (k == count - 1) car.Rotate(engine::Vec3{0, 180, 0});
    return true;
}

engine::Routine CanvasManager_::VideoSkip() {
    // The car is moved after the rest of the frame's work, and the references are looked up only
    // then.
    co_await engine::EndOfFrame{};
    FindLevelAndCar();
    if (!PlaceCarAtNextRing()) co_return;
    SkipButtonDisable();
}

void CanvasManager_::skipCheckPoint_Gem() {
    FindLevelAndCar();
    StartRoutine(GemSkip());
}

engine::Routine CanvasManager_::GemSkip() {
    co_await engine::EndOfFrame{};
    if (!PlaceCarAtNextRing()) co_return;
    // The gem is taken only after the car has been placed, so a skip with no ring left costs
    // nothing.
    ChangeBalance("Gems", -1);
    SkipButtonDisable();
}

void CanvasManager_::SkipButtonDisable() {
    const LevelManager& level = *levelmanager_;
    engine::Log::Info("Collected : " + std::to_string(level.collectedRings));
    // The ring the car was just put into is not counted yet. With 5 points and 4 collected the car
    // stands at the last ring, so there is nothing further to skip to and the button goes.
    if (level.collectedRings + 1 == int(level.ringPosition.size())) ShowButton(skipbtn, false);
}

void CanvasManager_::SkipPopUp() {
    // The gem option can be pressed only while at least one gem is left.
    skipBtn_Gem->interactable = engine::PlayerPrefs::GetInt("Gems", 0) > 0;
}

void CanvasManager_::RespawnTocheckpoint() {
    ShowInterstitial();
    FindLevelAndCar();
    if (auto* body = car_->GetComponent<engine::Rigidbody>()) {
        // Both velocities are cleared, or the car would carry its old motion and spin on from the
        // ring.
        body->SetVelocity(engine::Vec3::Zero());
        body->SetAngularVelocity(engine::Vec3::Zero());
    }
    StartRoutine(Respawn());
}

engine::Routine CanvasManager_::Respawn() {
    co_await engine::EndOfFrame{};
    LevelManager& level = *levelmanager_;
    engine::Transform& car = car_->transform();
    const int passed = level.collectedRings;
    // With no ring or only the start ring passed, the car returns to ring 0 at its exact position.
    // Otherwise it goes to the last ring passed, raised by kRespawnLift: after 3 rings that is
    // index 2.
    if (passed < 2) {
        car.SetPositionAndRotation(level.ringPosition[0], level.ringsobject[0]->transform().rotation());
    } else {
        engine::Vec3 point = level.ringPosition[passed - 1] + engine::Vec3::Up() * kRespawnLift;
        car.SetPositionAndRotation(point, level.ringsobject[passed - 1]->transform().rotation());
    }
}

// A path that matches no object is ignored, here and in DeactivateObject.
void CanvasManager_::ActivateObject(std::string path) {
    if (Object* o = engine::Engine::Current().activeScene().FindPath(path)) o->SetActive(true);
}

void CanvasManager_::DeactivateObject(std::string path) {
    if (Object* o = engine::Engine::Current().activeScene().FindPath(path)) o->SetActive(false);
}

} // namespace game
