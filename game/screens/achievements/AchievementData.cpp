/*
 * Fills one goal row from the stored tier and statistics and pays out when its goal is collected.
 * Enabling the row leads through InitValues to LoadRecord, which picks the goal; the stored done
 * flag then decides between the finished look and live buttons. Collecting stores that flag, pays
 * the coins and calls the manager's IsTierComplete, which may advance the tier and reload this
 * same row with a new goal. The flag is keyed by the row's name and not by the goal, so it has to
 * be cleared whenever the tier changes.
 */
#include "game/screens/achievements/AchievementData.h"

#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Balance.h"
#include "game/common/StoredKeys.h"
#include "game/screens/achievements/AchievementManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace game {

using engine::PlayerPrefs;

namespace {

// Switches the whole object on or off, not just the component; an unset reference is skipped.
void Show(engine::Component* c, bool shown) {
    if (c) c->object().SetActive(shown);
}

} // namespace

void AchievementData::Register(engine::TypeBuilder<AchievementData>& t) {
    t.field("Title", &AchievementData::Title)
        .field("Reward", &AchievementData::Reward)
        .field("Progress", &AchievementData::Progress)
        .field("skipBtn", &AchievementData::skipBtn)
        .field("collectBtn", &AchievementData::collectBtn)
        .field("completeImage", &AchievementData::completeImage)
        .field("skipAmount", &AchievementData::skipAmount)
        .field("achievementComplete", &AchievementData::achievementComplete)
        .field("pausePanel", &AchievementData::pausePanel)
        .field("collectImg", &AchievementData::collectImg)
        .field("AchievementManager_", &AchievementData::AchievementManager_)
        .field("achievementData", &AchievementData::achievementData)
        .op("InitValues", &AchievementData::InitValues)
        .op("collectbtn_", &AchievementData::collectbtn_);
}

void AchievementData::OnEnable() {
    AchievementManager_ = GetComponentInParent<AchievementManager>();
    if (pausePanel) {
        ReadOnlySetUp();
        return;
    }
    // Set before InitValues, which compares the player's gems with it; a value given in the scene
    // is overwritten.
    skipAmount = AchievementManager::kSkipPrice;
    InitValues();
    achievementComplete = false;
}

// achievementComplete works as a one-shot request: setting it collects the goal on the next
// update, and clearing it afterwards keeps the coins from being paid again.
void AchievementData::Update() {
    if (!achievementComplete) return;
    collectbtn_();
    achievementComplete = false;
}

bool AchievementData::Position(int& position) const {
    return engine::ParseInt(object().name, position);
}

int AchievementData::StoredTier() {
    return std::clamp(ReadPref(keys::TierNo), 0, AchievementManager::kLastTier);
}

bool AchievementData::LoadRecord() {
    int position = 0;
    if (!Position(position)) return false;
    // Worked out in 64 bits: a row named with a huge number gives the catalogue's fallback.
    const int64_t index = int64_t(position) + int64_t(Achievement::kRowsPerTier) * StoredTier();
    // Position 2 in stored tier 4 gives 2 + 3 x 4 = 14. Anything outside the catalogue is passed
    // on as -1, which also keeps the narrowing to int in range.
    const bool fits = index >= 0 && index < Achievement::kCount;
    achievementData = AchievementManager::AchievementsData(fits ? int(index) : -1);
    return true;
}

void AchievementData::InitValues() {
    // Disabled first, so a row whose name is not a number returns below with a button that cannot
    // be pressed.
    if (collectBtn) collectBtn->interactable = false;
    if (!LoadRecord()) return;
    if (Title) Title->text = achievementData.statement_;
    if (Reward) Reward->text = std::to_string(achievementData.reward_);
    if (Progress) Progress->text = ProgressText(achievementData);
    // A finished row returns before the buttons are worked out, so a collected goal is not offered
    // again although its statistic still meets the target.
    if (PlayerPrefs::GetInt(keys::AchievementDone.Name(object().name)) == 1) {
        ShowDone();
        return;
    }
    const bool reached = achievementData.Reached();
    if (collectBtn) collectBtn->interactable = reached;
    if (collectImg) collectImg->color = reached ? kReachedColor : kUnreachedColor;
    // Skipping is offered for an unmet goal, and for a met one only to a player who can pay for it.
    if (skipBtn) skipBtn->interactable = ReadPref(keys::Gems) >= skipAmount || !reached;
}

std::string AchievementData::ProgressText(const Achievement& goal) {
    // A negative goal counts as 0. With a goal of 150, a stored 87.9 shows "87 / 150" and a stored
    // 400 shows "150 / 150". The comparison comes before the cast, so just values below the goal
    // are converted.
    const int64_t target = std::max(goal.achievementValue, 0);
    const float stored = PlayerPrefs::GetFloat(goal.playerPref_);
    // A damaged store may hold a NaN or a huge value: both read as the nearest end.
    const int64_t current = stored >= float(target) ? target : stored > 0 ? int64_t(stored) : 0;
    return std::to_string(current) + " / " + std::to_string(target);
}

void AchievementData::collectbtn_() {
    // Stored before the manager is called, because IsTierComplete counts these flags.
    PlayerPrefs::SetInt(keys::AchievementDone.Name(object().name), 1);
    // Paid before the manager is called: if this was the tier's last open goal, achievementData
    // already holds the next tier's goal when that call returns.
    ChangeBalance(keys::Coins, achievementData.reward_);
    Show(collectBtn.get(), false);
    Show(completeImage.get(), true);
    AchievementManager::RefreshMenuBalances();
    engine::Object* manager = engine::Find("Achievement Manager");
    // IsTierComplete also hides the skip button, through ShowDone. It comes last because it may
    // open the row again, and hiding the button after that would undo it.
    if (auto* m = manager ? manager->GetComponent<AchievementManager>() : nullptr) m->IsTierComplete();
}

void AchievementData::ShowDone() {
    Show(collectBtn.get(), false);
    Show(completeImage.get(), true);
    Show(skipBtn.get(), false);
}

void AchievementData::ShowOpen() {
    Show(collectBtn.get(), true);
    Show(completeImage.get(), false);
    Show(skipBtn.get(), true);
}

// The image follows the statistic and not the done flag, so a goal that was skipped but not
// reached shows no completion image here.
void AchievementData::ReadOnlySetUp() {
    if (!LoadRecord()) return;
    if (Title) Title->text = achievementData.statement_;
    Show(completeImage.get(), achievementData.Reached());
}

} // namespace game
