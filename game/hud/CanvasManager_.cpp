/*
 * Runs the driving HUD: the buttons of each mode, the win and lose popups, and the ways to move
 * the car to a ring. A skip is paid by a rewarded video or by a gem, and both end in
 * PlaceCarAtNextRing, which asks SkipTarget for the ring; a respawn goes back to CheckpointRing.
 * The moves run as routines that first wait for the end of the frame. They share levelmanager_ and
 * car_, which FindLevelAndCar fills when missing, so it has to run before code that uses them
 * unchecked.
 */
#include "game/hud/CanvasManager_.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/car/stunts/StuntDetect.h"
#include "game/common/Balance.h"
#include "game/common/HudLink.h"
#include "game/common/StoredKeys.h"
#include "game/common/Tags.h"
#include "game/hud/WinPopUp.h"
#include "game/mission/LevelManager.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/RewardScreens.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/InitHalVex.h"
#include "game/services/analytics/YelkAnalytics.h"

#include <algorithm>

namespace game {

using engine::Object;
using Status = sdk::gameanalytics::ProgressionStatus;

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
        .field("skipChoice", &CanvasManager_::skipChoice)
        .field("loseHint", &CanvasManager_::loseHint)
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

// The links are set here rather than in the delayed set-up, so interstitials and rewards can reach
// this controller before the buttons are arranged.
void CanvasManager_::Awake() {
    instance = this;
    HudLink::Set(
        this, [this] { ShowInterstitial(); }, [this] { return ResultShown(); });
    services::RewardScreens::SetCanvasManager(*this, [this](RewardType reward) { RewardPlayer(reward); });
}

void CanvasManager_::Start() {
    Invoke([this] { SetUpHud(); }, kHudDelay, "SetUpHud");
}

// Runs kHudDelay after Start and looks both references up afresh, replacing whatever they held.
// Code that may run earlier calls FindLevelAndCar itself.
void CanvasManager_::SetUpHud() {
    levelmanager_ = engine::FindObjectOfType<LevelManager>();
    car_ = engine::FindWithTag(tags::Car);
    HudInit(ReadPref(keys::Mode));
}

// A button the scene leaves unset is skipped; otherwise its whole object is switched, not just its
// response to presses.
void CanvasManager_::ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->object().SetActive(shown);
}

// Free mode has no rings to go to, so it offers only the position reset; career mode offers skip
// and respawn instead. With any other text, such as the "" of an absent Mode, nothing is logged
// and the buttons stay as they are.
void CanvasManager_::HudInit(const std::string& gameMode) {
    const std::string level = std::to_string(LevelManager::LevelNumber());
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

// losePopup and HUD_ must be set in the scene, as they are used unchecked; skipChoice and loseHint
// may be left out.
void CanvasManager_::GameOver() {
    const int n = LevelManager::LevelNumber();
    services::InitHalVex::LogHalvexEvent("LevelFailed", "CareerMode", std::to_string(n));
    services::YelkAnalytics::LogLevelEvent(n, "LevelFailed", "CareerMode");
    services::AnalyticsManager::LogTesselEvents(Status::Fail, "CareerMode", std::to_string(n));
    if (!levelmanager_) levelmanager_ = engine::FindObjectOfType<LevelManager>();
    // With an empty missedText the hint keeps the text it already has.
    if (loseHint && levelmanager_ && !levelmanager_->missedText.empty())
        loseHint->text = levelmanager_->missedText;
    // The skip choice is closed first so that it does not stay open beside the result popup.
    if (skipChoice) skipChoice->SetActive(false);
    losePopup->SetActive(true);
    HUD_->SetActive(false);
}

void CanvasManager_::LevelComplete() {
    const int n = LevelManager::LevelNumber();
    services::InitHalVex::LogHalvexEvent("LevelComplete", "CareerMode", std::to_string(n));
    services::YelkAnalytics::LogLevelEvent(n, "LevelComplete", "CareerMode");
    services::AnalyticsManager::LogTesselEvents(Status::Complete, "CareerMode", std::to_string(n));
    if (skipChoice) skipChoice->SetActive(false);
    completePopup->SetActive(true);
    HUD_->SetActive(false);
}

// A popup that is unset counts as not shown, so this can be asked at any time.
bool CanvasManager_::ResultShown() const {
    return (losePopup && losePopup->activeSelf()) || (completePopup && completePopup->activeSelf());
}

// Only asks for the video; the car is moved later, when RewardPlayer is called with SkipCheckpoint
// and starts VideoSkip.
void CanvasManager_::SkipBtn() {
    // No video for a skip that could not move the car on.
    FindLevelAndCar();
    if (SkipTarget() < 0) return;
    ShowVideoAdsRewarded(RewardType::SkipCheckpoint);
}

void CanvasManager_::Reward2x() {
    ShowVideoAdsRewarded(RewardType::Reward2x);
}

void CanvasManager_::ShowVideoAdsRewarded(RewardType reward) {
    // The reward is noted before the video is requested, so it is already in place when the video
    // starts.
    if (services::AdRewardManager::RM) services::AdRewardManager::RM->rewardType = reward;
    if (!services::AdsManager::instance) {
        engine::Log::Info("Adsmanager is Null");
        return;
    }
    services::AdsManager::instance->ShowRewardedVideo();
}

// Reward types other than these two do nothing here.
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

// Only empty references are looked up, so calling this again is cheap once both are found. Either
// may still be empty afterwards, which SkipTarget reports as -1.
void CanvasManager_::FindLevelAndCar() {
    if (!levelmanager_) levelmanager_ = engine::FindObjectOfType<LevelManager>();
    if (!car_) car_ = engine::FindWithTag(tags::Car);
}

// The ring a skip puts the car into, or -1 when a skip would gain nothing (no level, the level is
// over, or every ring is passed). A ring run skips to the next ring in turn; a destruction mission,
// whose rings go in any order, to the standing ring of the lowest index.
int CanvasManager_::SkipTarget() const {
    if (!levelmanager_ || !car_) return -1;
    const LevelManager& level = *levelmanager_;
    if (level.won() || level.gameover) return -1;
    // The shorter of the two lists is the limit, so an index returned from here is valid in both.
    const int count = int(std::min(level.ringPosition.size(), level.ringsobject.size()));
    // The count of passed rings is also the index of the next one: with 8 rings, 3 passed gives
    // index 3, and 8 passed gives -1.
    if (!level.destructionMode_) return level.collectedRings < count ? level.collectedRings : -1;
    // Passed rings are recognised here by being inactive or gone, not by the count.
    for (int i = 0; i < count; ++i)
        if (level.ringsobject[i] && level.ringsobject[i]->activeSelf()) return i;
    return -1;
}

// The ring a respawn goes back to: the last one passed (the start ring before any other).
int CanvasManager_::CheckpointRing() const {
    const LevelManager& level = *levelmanager_;
    // With no ring or one ring passed the answer is the start ring, index 0, in either kind of
    // level.
    if (level.collectedRings < 2) return 0;
    // A destruction mission's count is not an index: its rings are passed in any order.
    if (level.destructionMode_) return std::max(0, level.lastRingPassed);
    // In a ring run, 4 rings passed means the last one has index 3.
    return level.collectedRings - 1;
}

// Puts the car into the skip target; false when there is none.
bool CanvasManager_::PlaceCarAtNextRing() {
    // Worked out again at the moment of the move, because the level may have ended or a ring been
    // passed since the button was pressed. A target of 0 or more also means that level and car are
    // both there.
    const int k = SkipTarget();
    if (k < 0) return false;
    LevelManager& level = *levelmanager_;
    engine::Transform& car = car_->transform();
    car.SetPositionAndRotation(level.ringPosition[k], level.ringsobject[k]->transform().rotation());
    // The last ring faces back toward the one before it.
    if (k == int(level.ringPosition.size()) - 1) car.Rotate(engine::Vec3{0, 180, 0});
    EndTeleport();
    return true;
}

// A car moved by the game has not jumped, drifted or flipped on the way.
void CanvasManager_::EndTeleport() {
    // A car without a StuntDetect is moved all the same.
    if (auto* stunts = car_->GetComponent<StuntDetect>()) stunts->Teleported();
}

engine::Routine CanvasManager_::VideoSkip() {
    co_await engine::EndOfFrame{};
    // RewardPlayer starts this routine without a lookup, so the references are filled here.
    FindLevelAndCar();
    if (!PlaceCarAtNextRing()) co_return;
    SkipButtonDisable();
}

// Checks for a target before starting the routine; GemSkip checks once more after its wait.
void CanvasManager_::skipCheckPoint_Gem() {
    FindLevelAndCar();
    if (SkipTarget() < 0) return;
    StartRoutine(GemSkip());
}

engine::Routine CanvasManager_::GemSkip() {
    co_await engine::EndOfFrame{};
    if (!PlaceCarAtNextRing()) co_return;
    // The gem is taken only after the car has been placed, so a skip that finds no target costs
    // nothing.
    ChangeBalance(keys::Gems, -1);
    SkipButtonDisable();
}

// Reads the level unchecked, so a level must have been found before this is called.
void CanvasManager_::SkipButtonDisable() {
    const LevelManager& level = *levelmanager_;
    engine::Log::Info("Collected : " + std::to_string(level.collectedRings));
    // Hides the skip button when one ring is left: with 8 positions that is at a count of 7.
    if (level.collectedRings + 1 == int(level.ringPosition.size())) ShowButton(skipbtn, false);
}

void CanvasManager_::SkipPopUp() {
    // One gem is the price GemSkip takes, so a balance of 1 is enough to enable the button.
    skipBtn_Gem->interactable = ReadPref(keys::Gems) > 0;
}

void CanvasManager_::RespawnTocheckpoint() {
    ShowInterstitial();
    FindLevelAndCar();
    // Both velocities are cleared before the move, so the car does not carry its speed or spin to
    // the checkpoint. The car itself must exist, while a missing Rigidbody is tolerated.
    if (auto* body = car_->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(engine::Vec3::Zero());
        body->SetAngularVelocity(engine::Vec3::Zero());
    }
    StartRoutine(Respawn());
}

engine::Routine CanvasManager_::Respawn() {
    co_await engine::EndOfFrame{};
    LevelManager& level = *levelmanager_;
    engine::Transform& car = car_->transform();
    // Chosen after the wait, so a ring passed in the same frame already counts.
    const int ring = CheckpointRing();
    engine::Vec3 point = level.ringPosition[ring];
    // Rings after the first put the car kRespawnLift above their position; the start ring's
    // position is used as it is.
    if (ring > 0) point += engine::Vec3::Up() * kRespawnLift;
    car.SetPositionAndRotation(point, level.ringsobject[ring]->transform().rotation());
    EndTeleport();
}

// A path that finds no object is ignored without a log line.
void CanvasManager_::ActivateObject(std::string path) {
    if (Object* o = engine::Engine::Current().activeScene().FindPath(path)) o->SetActive(true);
}

void CanvasManager_::DeactivateObject(std::string path) {
    if (Object* o = engine::Engine::Current().activeScene().FindPath(path)) o->SetActive(false);
}

} // namespace game
