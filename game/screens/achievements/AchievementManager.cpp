/*
 * Runs the tier cycle of the achievements panel: it counts the finished rows, moves on to the next
 * tier, pays the gem bonus and handles paid skips. The state lives in the stored preferences, and
 * rows and labels are redrawn from it, so the steps write a value before they call what reads it.
 * Collecting and skipping both end in IsTierComplete, which passes a full tier to CompleteTier and
 * from there to AdvanceTier. The stored Skip flag carries the news of a skip to the end of the
 * tier, where it costs the player the bonus.
 */
#include "game/screens/achievements/AchievementManager.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/Balance.h"
#include "game/common/StoredKeys.h"
#include "game/common/Tags.h"
#include "game/screens/achievements/AchievementData.h"

#include <algorithm>
#include <string>

namespace game {

using engine::PlayerPrefs;

namespace {} // namespace

// Plays at the main camera's position; without the clip or the camera the click is silent.
void AchievementManager::PlayClick() {
    auto clip = engine::Resources::Load<engine::AudioClip>("click4");
    engine::Object* camera = engine::FindWithTag(tags::MainCamera);
    if (clip && camera) engine::Audio::PlayClipAtPoint(clip, camera->transform().position(), 1.0f);
}

void AchievementManager::Register(engine::TypeBuilder<AchievementManager>& t) {
    t.field("Ppref_ReSetter", &AchievementManager::Ppref_ReSetter)
        .field("pausePanel", &AchievementManager::pausePanel)
        .field("coinsText", &AchievementManager::coinsText)
        .field("gemText", &AchievementManager::gemText)
        .field("skipPopUP", &AchievementManager::skipPopUP)
        .field("gemPopUP", &AchievementManager::gemPopUP)
        .field("tierText", &AchievementManager::tierText)
        .field("objectName_", &AchievementManager::objectName_)
        .op("IsTierComplete", &AchievementManager::IsTierComplete)
        .op("SkipObject", &AchievementManager::SkipObject)
        .op("SkipPopUP", &AchievementManager::SkipPopUP)
        .op("skipButton", &AchievementManager::skipButton)
        .op("GempPopUPBtn_", &AchievementManager::GempPopUPBtn_);
}

void AchievementManager::Start() {
    if (pausePanel) return;
    // Catches up on a tier whose rows were all finished earlier but which has not been advanced
    // yet.
    IsTierComplete();
    if (Ppref_ReSetter) PlayerPrefs::DeleteAll();
    // Balances and tier are read after the possible wipe, so the labels match what the store now
    // holds.
    ShowBalances();
    ShowTier();
}

// Tiers are stored from 0 and shown from 1, so a stored 4 reads "TIER 5 / 11". The clamp keeps a
// damaged value from showing a tier that doesn't exist.
void AchievementManager::ShowTier() {
    const int tier = std::clamp(ReadPref(keys::TierNo), 0, kLastTier);
    if (tierText)
        tierText->text = "TIER " + std::to_string(tier + 1) + " / " + std::to_string(Achievement::kTiers);
}

void AchievementManager::ShowBalances() {
    if (coinsText) coinsText->text = std::to_string(ReadPref(keys::Coins));
    if (gemText) gemText->text = std::to_string(ReadPref(keys::Gems));
    RefreshMenuBalances();
}

void AchievementManager::RefreshMenuBalances() {
    if (engine::Object* menu = engine::Find("Main Menu"))
        menu->SendMessage("UpdateCoins", {}, engine::SendOptions::DontRequireReceiver);
}

// Matches the exact text of the object's name, so position 1 finds "1" but not "01". Gives null
// when no row has that name.
AchievementData* AchievementManager::Row(int position) const {
    const std::string name = std::to_string(position);
    for (AchievementData* row : object().GetComponentsInChildren<AchievementData>(true))
        if (row->object().name == name) return row;
    return nullptr;
}

// May be called again at any time: showing a finished row as done changes nothing further, and the
// tier completes just when all three flags are set.
void AchievementManager::IsTierComplete() {
    int done = 0;
    for (int i = 0; i < Achievement::kRowsPerTier; ++i) {
        if (ReadPref(keys::AchievementDone, i) != 1) continue;
        AchievementData* row = Row(i);
        // A finished row that is not under this panel stops the count, so the tier stays as it is.
        if (!row) return;
        row->ShowDone();
        ++done;
    }
    if (done == Achievement::kRowsPerTier) CompleteTier();
}

void AchievementManager::CompleteTier() {
    if (ReadPref(keys::TierNo) <= kLastTier - 1) {
        AdvanceTier();
    } else {
        // The last tier stays shown as done; its completion pays only the first time.
        if (ReadPref(keys::LastTierSettled) == 1) return;
        // Marks the last tier as settled before the bonus below; its flags are not cleared, so
        // later calls find it full again and return above.
        WritePref(keys::LastTierSettled, 1);
    }
    // One skip forfeits the tier's bonus, however many goals were collected. The flag is then
    // reset, so the next tier can earn its bonus again.
    if (ReadPref(keys::Skip) == 0) {
        if (gemPopUP) gemPopUP->SetActive(true);
        ChangeBalance(keys::Gems, kTierBonus);
        ShowBalances();
    } else if (ReadPref(keys::Skip) == 1) {
        WritePref(keys::Skip, 0);
    }
}

void AchievementManager::AdvanceTier() {
    // Written before the rows are reloaded, because InitValues picks the goal by the stored tier.
    WritePref(keys::TierNo, ReadPref(keys::TierNo) + 1);
    ShowTier();
    for (int i = 0; i < Achievement::kRowsPerTier; ++i) {
        if (ReadPref(keys::AchievementDone, i) != 1) continue;
        // Cleared before InitValues, which would otherwise take the new goal for a finished one
        // and hide its buttons again.
        WritePref(keys::AchievementDone, i, 0);
        AchievementData* row = Row(i);
        if (!row) return;
        row->ShowOpen();
        row->InitValues();
    }
}

// Remembers the row to be skipped; it has to be called before skipButton, which acts on that row.
void AchievementManager::SkipObject(int a) {
    objectName_ = a;
}

void AchievementManager::SkipPopUP(bool On) {
    PlayClick();
    if (!skipPopUP) return;
    skipPopUP->SetActive(On);
    if (!On) return;
    // The confirmation's fourth child is its confirm button.
    engine::Object* confirm = skipPopUP->GetChild(3);
    engine::Button* button = confirm ? confirm->GetComponent<engine::Button>() : nullptr;
    // Checked each time the confirmation opens, since the gems may have changed since the last
    // time.
    if (button) button->interactable = ReadPref(keys::Gems) >= kSkipPrice;
}

void AchievementManager::skipButton() {
    PlayClick();
    engine::Log::Info("Skip");
    // Tested again at the moment of payment, so the balance cannot drop below zero through a skip.
    if (ReadPref(keys::Gems) < kSkipPrice) return;
    WritePref(keys::AchievementDone, objectName_, 1);
    ChangeBalance(keys::Gems, -kSkipPrice);
    // Must be stored before IsTierComplete: if this skip fills the tier, CompleteTier reads the
    // flag in that same call and withholds the bonus.
    WritePref(keys::Skip, 1);
    ShowBalances();
    AchievementData* row = Row(objectName_);
    if (!row) return;
    // Comes before IsTierComplete, which may reopen this row for the next tier; the other way
    // round the new goal would be hidden as done.
    row->ShowDone();
    IsTierComplete();
    if (skipPopUP) skipPopUP->SetActive(false);
}

// Just closes the popup; CompleteTier has already added the gems, so leaving it open loses
// nothing.
void AchievementManager::GempPopUPBtn_() {
    PlayClick();
    if (gemPopUP) gemPopUP->SetActive(false);
}

} // namespace game
