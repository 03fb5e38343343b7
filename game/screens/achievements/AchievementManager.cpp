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
#include "game/screens/achievements/AchievementData.h"

#include <algorithm>
#include <string>

namespace game {

using engine::PlayerPrefs;

namespace {

std::string DoneKey(int position) {
    return "Achievement" + std::to_string(position);
}

} // namespace

void AchievementManager::PlayClick() {
    auto clip = engine::Resources::Load<engine::AudioClip>("click4");
    engine::Object* camera = engine::FindWithTag("MainCamera");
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
    IsTierComplete();
    if (Ppref_ReSetter) PlayerPrefs::DeleteAll();
    ShowBalances();
    ShowTier();
}

void AchievementManager::ShowTier() {
    const int tier = std::clamp(PlayerPrefs::GetInt("TierNo"), 0, kLastTier);
    if (tierText)
        tierText->text = "TIER " + std::to_string(tier + 1) + " / " + std::to_string(Achievement::kTiers);
}

void AchievementManager::ShowBalances() {
    if (coinsText) coinsText->text = std::to_string(PlayerPrefs::GetInt("Coins"));
    if (gemText) gemText->text = std::to_string(PlayerPrefs::GetInt("Gems"));
    RefreshMenuBalances();
}

void AchievementManager::RefreshMenuBalances() {
    if (engine::Object* menu = engine::Find("Main Menu"))
        menu->SendMessage("UpdateCoins", {}, engine::SendOptions::DontRequireReceiver);
}

AchievementData* AchievementManager::Row(int position) const {
    const std::string name = std::to_string(position);
    for (AchievementData* row : object().GetComponentsInChildren<AchievementData>(true))
        if (row->object().name == name) return row;
    return nullptr;
}

void AchievementManager::IsTierComplete() {
    int done = 0;
    for (int i = 0; i < Achievement::kRowsPerTier; ++i) {
        if (PlayerPrefs::GetInt(DoneKey(i)) != 1) continue;
        AchievementData* row = Row(i);
        if (!row) return;
        row->ShowDone();
        ++done;
    }
    if (done == Achievement::kRowsPerTier) CompleteTier();
}

void AchievementManager::CompleteTier() {
    if (PlayerPrefs::GetInt("TierNo") <= kLastTier - 1) {
        AdvanceTier();
    } else {
        // The last tier stays shown as done; its completion pays only the first time.
        if (PlayerPrefs::GetInt(kLastTierSettledKey) == 1) return;
        PlayerPrefs::SetInt(kLastTierSettledKey, 1);
    }
    if (PlayerPrefs::GetInt("Skip") == 0) {
        if (gemPopUP) gemPopUP->SetActive(true);
        ChangeBalance("Gems", kTierBonus);
        ShowBalances();
    } else if (PlayerPrefs::GetInt("Skip") == 1) {
        PlayerPrefs::SetInt("Skip", 0);
    }
}

void AchievementManager::AdvanceTier() {
    PlayerPrefs::SetInt("TierNo", PlayerPrefs::GetInt("TierNo") + 1);
    ShowTier();
    for (int i = 0; i < Achievement::kRowsPerTier; ++i) {
        if (PlayerPrefs::GetInt(DoneKey(i)) != 1) continue;
        PlayerPrefs::SetInt(DoneKey(i), 0);
        AchievementData* row = Row(i);
        if (!row) return;
        row->ShowOpen();
        row->InitValues();
    }
}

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
    if (button) button->interactable = PlayerPrefs::GetInt("Gems") >= kSkipPrice;
}

void AchievementManager::skipButton() {
    PlayClick();
    engine::Log::Info("Skip");
    if (PlayerPrefs::GetInt("Gems") < kSkipPrice) return;
    PlayerPrefs::SetInt(DoneKey(objectName_), 1);
    ChangeBalance("Gems", -kSkipPrice);
    PlayerPrefs::SetInt("Skip", 1);
    ShowBalances();
    AchievementData* row = Row(objectName_);
    if (!row) return;
    row->ShowDone();
    IsTierComplete();
    if (skipPopUP) skipPopUP->SetActive(false);
}

void AchievementManager::GempPopUPBtn_() {
    PlayClick();
    if (gemPopUP) gemPopUP->SetActive(false);
}

} // namespace game
