#pragma once
// The achievements panel (object "Achievement Manager" in the main menu): shows the balances, runs
// the tier check (a tier whose three rows "0", "1", "2" are collected or skipped opens the next tier
// and pays 6 gems unless a row was skipped), and skips a row for 3 gems. The read-only copy in the
// pause panel (`pausePanel` set) does nothing on its own.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "game/screens/achievements/Achievement.h"

namespace engine {
class Text;
}

namespace game {

class AchievementData;

class AchievementManager : public engine::Component {
public:
    static constexpr int kSkipPrice = 3;
    static constexpr int kTierBonus = 6;
    static constexpr int kLastTier = Achievement::kTiers - 1;

    bool Ppref_ReSetter = false;
    bool pausePanel = false;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> gemText;
    engine::Ref<engine::Object> skipPopUP;
    engine::Ref<engine::Object> gemPopUP;
    // "TIER 4 / 11": the tier shown, refreshed at start and when a tier opens.
    engine::Ref<engine::Text> tierText;
    int objectName_ = 0;

    void Start() override;

    static Achievement AchievementsData(int index) { return Achievement::At(index); }
    static Achievement Achieve_Data(int index) { return Achievement::At(index); }

    void IsTierComplete();
    void SkipObject(int a);
    void SkipPopUP(bool On);
    void skipButton();
    void GempPopUPBtn_();
    // Writes the stored balances into `coinsText` and `gemText` (where the panel has them) and
    // refreshes the main menu's balance display, which stays shown above the panel.
    void ShowBalances();
    // `UpdateCoins` of the menu on the object named "Main Menu", if there is one.
    static void RefreshMenuBalances();

    // The row of a position (the row object named "0", "1" or "2" below this panel), or null.
    AchievementData* Row(int position) const;
    // "click4" once at full volume at the main camera; nothing without a camera.
    static void PlayClick();

    void ShowTier();

    static void Register(engine::TypeBuilder<AchievementManager>& t);

private:
    void CompleteTier();
    void AdvanceTier();
};

} // namespace game
