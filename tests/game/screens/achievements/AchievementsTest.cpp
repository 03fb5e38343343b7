// The achievement catalogue, tiers, skips and rows through the game's achievements panel prefab, and
// the read-only copy in the gameplay canvas's pause panel.
#include "tests/support/LevelTestScene.h"

#include "engine/platform/ShareText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/StoredKeys.h"
#include "game/screens/achievements/AchievementData.h"
#include "game/screens/achievements/AchievementManager.h"
#include "game/screens/achievements/ShareGame.h"

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>

using namespace engine;
using engine::RecordingShareSheet;
using engine::ShareResult;
using game::Achievement;
using game::AchievementData;
using game::AchievementManager;

namespace {

// Paths are looked up from the scene's root by name. The manager sits below the panel, so it can
// be found by path only while the panel is open.
const std::string kPanel = "Canvas/Achievements Panel";
const std::string kManager = kPanel + "/Achievement Manager";

// Preferences carry the state between the tests' steps: a test writes them first, then opens the
// panel, then reads both the controls and the preferences that the clicks changed.
class AchievementsTest : public leveltest::LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        // The scene table has to be in place before a test loads "Main Menu" by name.
        InstallSceneTable(engine, STUNT_ASSETS);
    }
    // The game's main menu with its achievements panel opened from the main buttons.
    void OpenMenu() {
        engine.LoadScene("Main Menu");
        Frames(2);
    }
    void OpenPanel() {
        // Loads the menu scene anew on each call, so a test may call it again after changing the
        // preferences. Objects and references taken before the call belong to the earlier scene. A
        // failed ASSERT in a helper like this one leaves only the helper; the test itself goes on.
        OpenMenu();
        ASSERT_TRUE(Click("Canvas/Main Buttons/Achievements"));
        Frames(1);
    }
    // Back to the main buttons and into the panel again.
    void Reopen() {
        ASSERT_TRUE(Click(kPanel + "/Back"));
        Frames(1);
        // A closed panel is not found by its path. This proves that Back really closed it, so the
        // second click below opens it afresh.
        ASSERT_EQ(Find(kPanel), nullptr);
        ASSERT_TRUE(Click("Canvas/Main Buttons/Achievements"));
        Frames(1);
    }
    std::string MenuCoins() { return Find("Canvas/Balances/Coins/Coins Text")->GetComponent<Text>()->text; }
    std::string MenuGems() { return Find("Canvas/Balances/Gems/Gems Text")->GetComponent<Text>()->text; }

    // Looked up on each call and not kept, because OpenPanel replaces the scene and the manager
    // with it.
    AchievementManager& manager() { return *Find(kManager)->GetComponent<AchievementManager>(); }
    AchievementData& row(int i) { return *manager().Row(i); }
    // Starts from the row's own object with FindChild, which also reaches hidden children. The
    // tests need that to ask whether a button is hidden and to try clicking it.
    Object* part(int i, const char* name) { return row(i).object().FindChild(name); }
    Button& button(int i, const char* name) { return *part(i, name)->GetComponent<Button>(); }
    bool shown(int i, const char* name) { return part(i, name)->activeInHierarchy(); }
    std::string title(int i) { return row(i).Title->text; }
    // Returns whether the button took the click: false for a hidden one or one that is not
    // interactable. The path must exist, as the result of Find is used without a null check.
    bool Click(const std::string& path) { return Find(path)->GetComponent<Button>()->SimulateClick(); }
    bool Collect(int i) { return button(i, "Collect").SimulateClick(); }
    Object* skipPopup() { return manager().skipPopUP.get(); }
    Object* gemPopup() { return manager().gemPopUP.get(); }
    int Gems() { return PlayerPrefs::GetInt("Gems"); }
    int Coins() { return PlayerPrefs::GetInt("Coins"); }
    // The done flags are numbered by row within the current tier (0 to 2), not by catalogue index,
    // so every tier uses the same three keys.
    int Done(int i) { return PlayerPrefs::GetInt("Achievement" + std::to_string(i)); }
    // Statistics are stored as floats, while coins, gems, the tier and the done flags are
    // integers. A statistic therefore goes through this helper and not through SetInt.
    void Store(const std::string& key, float value) { PlayerPrefs::SetFloat(key, value); }
};

// The statistics the achievements measure; the flags among them are set to 1 once and never grow.
struct Statistic {
    std::string_view key;
    bool flag;
};
// The names come from the game's key constants, so a key renamed there is followed here. A goal
// measuring anything outside this table fails the catalogue test below.
constexpr Statistic kStatistics[] = {
    {game::keys::TotalDrift.name, false},     {game::keys::SingleDrift.name, false},
    {game::keys::DriftDistance.name, false},  {game::keys::SingleDriftDistance.name, false},
    {game::keys::JumpDistance.name, false},   {game::keys::SingleJumpDistance.name, false},
    {game::keys::CarRepaired.name, false},    {game::keys::LevelRestarted.name, false},
    {game::keys::StuntMode.name, false},      {game::keys::Levels.name, true},
    {game::keys::VehiclePurchase.name, true}, {game::keys::LikeMarlo.name, true},
    {game::keys::RateGame.name, true},        {game::keys::Share.name, true}};

// Points into the constant table, so the result stays valid; null means that the goal's key is not
// in the table.
const Statistic* StatisticOf(const Achievement& a) {
    for (const Statistic& s : kStatistics)
        if (s.key == a.playerPref_) return &s;
    return nullptr;
}

// The first whole number a text names after `from` (-1 when there is none).
long NumberIn(const std::string& text, size_t from = 0) {
    size_t digit = text.find_first_of("0123456789", from);
    // stol stops at the first character that is not a digit: "Restart Level 30 Times" gives 30. As
    // the search begins at a digit, a minus sign before it is ignored.
    return digit == std::string::npos ? -1 : std::stol(text.substr(digit));
}

TEST(AchievementCatalogue, EveryGoalIsAStatisticThePlayerCanReach) {
    for (int i = 0; i < Achievement::kCount; ++i) {
        Achievement a = AchievementManager::AchievementsData(i);
        SCOPED_TRACE(std::to_string(i) + " \"" + a.statement_ + "\"");
        const Statistic* s = StatisticOf(a);
        // Has to be an ASSERT, since the flag is read through this pointer just below.
        ASSERT_NE(s, nullptr) << a.playerPref_ << " is no statistic the game stores";
        EXPECT_GT(a.reward_, 0);
        EXPECT_GT(a.achievementValue, 0);
        if (s->flag) {
            EXPECT_EQ(a.achievementValue, 1) << "a flag is never more than 1";
        }
        // The catalogue is reachable through two functions, and both must name the same goal for
        // an index.
        EXPECT_EQ(AchievementManager::Achieve_Data(i).statement_, a.statement_);
    }
}

TEST(AchievementCatalogue, StatementsNameTheirTargetAndTheCoinsTheyPay) {
    for (int i = 0; i < Achievement::kCount; ++i) {
        Achievement a = AchievementManager::AchievementsData(i);
        SCOPED_TRACE(std::to_string(i) + " \"" + a.statement_ + "\"");
        EXPECT_FALSE(a.statement_.empty());
        // A statement takes one of two forms. "Share Game To Get 2000 Coins " names its reward, so
        // the number after " To Get " is compared with the reward and the target must be 1.
        // Otherwise the first number is the target, as in "Score 1000 By Drifting". A target of 1
        // without named coins needs no number in the text.
        size_t get = a.statement_.find(" To Get ");
        if (get != std::string::npos) {
            EXPECT_EQ(NumberIn(a.statement_, get), a.reward_);
            EXPECT_EQ(a.achievementValue, 1) << "a goal that names its coins is a single action";
        } else if (a.achievementValue > 1) {
            EXPECT_EQ(NumberIn(a.statement_), a.achievementValue);
        }
    }
    // The stored spelling and trailing spaces are what a player has always seen.
    EXPECT_EQ(AchievementManager::AchievementsData(0).statement_, "Share Game To Get 2000 Coins ");
    // Index 25 is tier 8, row 1 (8 * 3 + 1), counting both from 0.
    EXPECT_EQ(AchievementManager::AchievementsData(25).statement_, "Score 250 By Drifting In single Run ");
}

TEST(AchievementCatalogue, EachTierAsksForThreeStatisticsAndLaterTiersAskMore) {
    // Lives across all tiers, while the set inside the loop starts empty for each tier: one checks
    // growth over time, the other repeats within a tier.
    std::map<std::string, int> last; // statistic -> the target of its latest goal
    for (int tier = 0; tier < Achievement::kTiers; ++tier) {
        std::set<std::string> inTier;
        for (int row = 0; row < Achievement::kRowsPerTier; ++row) {
            // The catalogue is one flat list, three rows to a tier: tier 3, row 1 is index 10.
            Achievement a = AchievementManager::AchievementsData(tier * Achievement::kRowsPerTier + row);
            SCOPED_TRACE("tier " + std::to_string(tier) + " \"" + a.statement_ + "\"");
            EXPECT_TRUE(inTier.insert(a.playerPref_).second)
                << "two rows of a tier measure " << a.playerPref_;
            auto before = last.find(a.playerPref_);
            // The one exception of the catalogue: tier 7's single airtime (100 m) after tier 6's (150 m).
            bool shorterAirtime = a.playerPref_ == game::keys::SingleJumpDistance.name && tier == 7;
            // The comparison is strict, so a flag statistic, whose target must be 1, can appear in
            // just one tier. StuntMode is no flag and may come back with a larger target.
            if (before != last.end() && !shorterAirtime) {
                EXPECT_GT(a.achievementValue, before->second);
            }
            // Written after the comparison, because the iterator refers to this same entry and
            // would otherwise show the new target. After the airtime exception the stored target
            // drops to 100, and a later tier is measured against that.
            last[a.playerPref_] = a.achievementValue;
        }
    }
}

TEST(AchievementCatalogue, AnIndexOutsideTheCatalogueGetsTheFallbackGoal) {
    // Covers both sides of the valid range 0 to kCount - 1, including the first index past the
    // end.
    for (int i : {-1, Achievement::kCount, Achievement::kCount + 1, 1000}) {
        Achievement a = AchievementManager::AchievementsData(i);
        // The double t sets this text apart from the real goal "Score 1000 By Drifting", so a
        // fallback cannot be mistaken for a catalogue entry.
        EXPECT_EQ(a.statement_, "Score 1000 By Driftting") << i;
        EXPECT_EQ(a.reward_, 2000);
        EXPECT_EQ(a.achievementValue, 1000);
        EXPECT_EQ(a.playerPref_, "TotalDrift");
    }
}

TEST_F(AchievementsTest, NewPlayerSeesTheFirstTierOpen) {
    OpenPanel();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(title(i), AchievementManager::AchievementsData(i).statement_);
        EXPECT_EQ(Done(i), 0);
        EXPECT_TRUE(shown(i, "Collect"));
        // An unreached goal keeps its Collect button visible but disabled; only a finished row
        // hides it.
        EXPECT_FALSE(button(i, "Collect").interactable) << "nothing reached yet";
        EXPECT_TRUE(button(i, "Skip").interactable) << "an unmet goal can be skipped even with 0 gems";
        EXPECT_FALSE(shown(i, "Done"));
    }
    EXPECT_EQ(row(0).Reward->text, "2000") << "the amount stands beside the panel's coin icon";
    EXPECT_EQ(row(1).Reward->text, "3000");
    EXPECT_EQ(row(0).Progress->text, "0 / 1");
    // The tier is stored counting from 0 and shown counting from 1.
    EXPECT_EQ(manager().tierText->text, "TIER 1 / 11");
    EXPECT_EQ(MenuCoins(), "0");
    EXPECT_EQ(MenuGems(), "0");
    EXPECT_EQ(PlayerPrefs::GetInt("TierNo"), 0);
}

// Collect is enabled once the statistic reaches the target. Skip is enabled while the goal is
// unmet, whatever the gems, and for a reached goal only with at least 3 gems.
TEST_F(AchievementsTest, RowControlsFollowTheStoredStatisticAndGems) {
    struct Case {
        int tier, position;
        const char* key;
        float value;
        int gems;
        bool collect, skip;
    };
    // Tier 3, row 1 asks for a TotalDrift of 1000: 999.5 is not rounded up to it, and exactly 1000
    // is enough. With the goal reached, 2 gems disable Skip and 3 enable it. Tier 1, row 2 asks
    // for 5 repairs, so 4 fall short and 5 suffice.
    const Case cases[] = {
        {3, 1, "TotalDrift", 999.5f, 0, false, true}, {3, 1, "TotalDrift", 1000, 5, true, true},
        {3, 1, "TotalDrift", 1000, 2, true, false},   {3, 1, "TotalDrift", 1000, 3, true, true},
        {1, 2, "CarRepaired", 4, 0, false, true},     {1, 2, "CarRepaired", 5, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value) + ", gems " + std::to_string(c.gems));
        // Each case starts from empty preferences, or it would inherit the tier, gems and
        // statistic of the one before. The new values are stored before the panel opens, because
        // the rows take their state from them.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("TierNo", c.tier);
        PlayerPrefs::SetInt("Gems", c.gems);
        Store(c.key, c.value);
        OpenPanel();
        EXPECT_EQ(button(c.position, "Collect").interactable, c.collect);
        // The image is green when the reward can be collected and dark red otherwise; 0.47058824
        // is 120 / 255.
        EXPECT_EQ(row(c.position).collectImg->color,
                  c.collect ? Color(0, 1, 0, 1) : Color(0.47058824f, 0, 0, 1));
        EXPECT_EQ(button(c.position, "Skip").interactable, c.skip);
    }
}

TEST_F(AchievementsTest, TierThreeSecondRowTexts) {
    PlayerPrefs::SetInt("TierNo", 3);
    OpenPanel();
    EXPECT_EQ(row(1).achievementData.statement_, AchievementManager::AchievementsData(10).statement_);
    EXPECT_EQ(title(1), "Score 1000 By Drifting");
    EXPECT_EQ(row(1).Reward->text, "2000");
    EXPECT_EQ(manager().tierText->text, "TIER 4 / 11");
    EXPECT_EQ(title(0), "Restart Level 30 Times");
    EXPECT_EQ(title(2), "Repair Your Car 15 Times");
}

// The amount shown loses its fraction and is held between 0 and the goal: 999.9 shows 999, 52000
// shows 1000 and -7 shows 0. NaN counts as nothing and infinity as the full goal. C++ leaves the
// conversion of either to an integer undefined, so neither may reach such a conversion unchecked.
TEST_F(AchievementsTest, ProgressShowsTheStatisticAgainstTheGoal) {
    struct Case {
        float stored;
        const char* shown;
    };
    // Tier 3, row 1: "Score 1000 By Drifting" on "TotalDrift".
    const Case cases[] = {{0, "0 / 1000"},
                          {999.9f, "999 / 1000"},
                          {1000, "1000 / 1000"},
                          {52000, "1000 / 1000"},
                          {-7, "0 / 1000"},
                          {std::numeric_limits<float>::quiet_NaN(), "0 / 1000"},
                          {std::numeric_limits<float>::infinity(), "1000 / 1000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("TierNo", 3);
        Store("TotalDrift", c.stored);
        OpenPanel();
        EXPECT_EQ(row(1).Progress->text, c.shown);
    }
}

TEST_F(AchievementsTest, TheTierShownFollowsACompletedTier) {
    for (int i = 0; i < 3; ++i)
        PlayerPrefs::SetInt("Achievement" + std::to_string(i), 1);
    // No button is clicked here. Opening the panel finds the three done flags and moves the player
    // from tier 0 to tier 1.
    OpenPanel();
    EXPECT_EQ(PlayerPrefs::GetInt("TierNo"), 1);
    EXPECT_EQ(manager().tierText->text, "TIER 2 / 11");
    EXPECT_EQ(row(0).Progress->text, "0 / 1") << "the new tier's rows show their own goals";
}

TEST_F(AchievementsTest, AStoredTierOutsideTheCatalogueShowsTheNearestTier) {
    struct Case {
        int stored, shown;
    };
    // Tiers below 0 show tier 0 and those above 10 show tier 10. The extreme integers matter
    // because the row index is the tier times 3, which would overflow if the tier were not limited
    // first.
    const Case cases[] = {{std::numeric_limits<int32_t>::min(), 0},
                          {-1, 0},
                          {11, 10},
                          {std::numeric_limits<int32_t>::max(), 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored tier " + std::to_string(c.stored));
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("TierNo", c.stored);
        OpenPanel();
        for (int i = 0; i < Achievement::kRowsPerTier; ++i)
            EXPECT_EQ(
                title(i),
                AchievementManager::AchievementsData(c.shown * Achievement::kRowsPerTier + i).statement_);
    }
}

TEST_F(AchievementsTest, CollectingPaysOnceAndStaysDone) {
    PlayerPrefs::SetInt("TierNo", 3);
    PlayerPrefs::SetInt("Coins", 100);
    Store("TotalDrift", 1000);
    OpenPanel();
    // Row 1 of tier 3 pays 2000 coins on top of the 100 already stored.
    ASSERT_TRUE(Collect(1));
    EXPECT_EQ(Coins(), 2100);
    EXPECT_EQ(MenuCoins(), "2100") << "the balance shown above the panel follows";
    EXPECT_EQ(Done(1), 1);
    EXPECT_FALSE(shown(1, "Collect"));
    EXPECT_FALSE(shown(1, "Skip"));
    EXPECT_TRUE(shown(1, "Done"));
    // Reopening shows that the finished state comes back from the stored flag and does not depend
    // on the panel having stayed open.
    Reopen();
    EXPECT_FALSE(shown(1, "Collect"));
    EXPECT_TRUE(shown(1, "Done"));
    EXPECT_FALSE(Collect(1)) << "a hidden button takes no click";
    EXPECT_EQ(Coins(), 2100);
    // One of three rows is finished, so neither the tier nor the done flags move on.
    EXPECT_EQ(PlayerPrefs::GetInt("TierNo"), 3) << "the tier is not done yet";
    EXPECT_TRUE(shown(0, "Collect"));
}

TEST_F(AchievementsTest, CollectingTheLastRowOfTierFourOpensTierFiveWithTheBonus) {
    // Two rows are already done and the third is within reach, so a single collect completes the
    // tier.
    PlayerPrefs::SetInt("TierNo", 4);
    PlayerPrefs::SetInt("Achievement0", 1);
    PlayerPrefs::SetInt("Achievement1", 1);
    PlayerPrefs::SetInt("Gems", 1);
    Store("TotalDrift", 2000);
    OpenPanel();
    EXPECT_FALSE(shown(0, "Collect"));
    EXPECT_TRUE(shown(0, "Done"));
    ASSERT_TRUE(Collect(2));
    EXPECT_EQ(PlayerPrefs::GetInt("TierNo"), 5);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The flags are cleared when the tier advances. Since the next tier uses the same keys,
        // flags left at 1 would mark its rows as finished.
        EXPECT_EQ(Done(i), 0);
        EXPECT_EQ(title(i), AchievementManager::AchievementsData(15 + i).statement_);
        EXPECT_TRUE(shown(i, "Collect"));
        EXPECT_TRUE(shown(i, "Skip"));
        EXPECT_FALSE(shown(i, "Done"));
    }
    // The tier bonus is 6 gems, added to the 1 stored. The 3000 coins are the reward of the
    // collected row alone.
    EXPECT_EQ(Gems(), 7);
    EXPECT_EQ(Coins(), 3000);
    EXPECT_EQ(MenuGems(), "7");
    ASSERT_TRUE(gemPopup()->activeSelf());
    ASSERT_TRUE(Click(kManager + "/Gem Popup/OK"));
    EXPECT_FALSE(gemPopup()->activeSelf());
    Reopen();
    EXPECT_EQ(Gems(), 7) << "paid once";
}

TEST_F(AchievementsTest, SkipWithExactlyThreeGemsCostsTheTierBonus) {
    // Three gems are the exact price of a skip. The statistics of the other two rows are stored
    // now, so that both can be collected later and complete the tier.
    PlayerPrefs::SetInt("Gems", 3);
    Store("LikeMarlo", 1);
    Store("StuntMode", 1);
    OpenPanel();
    // This click only opens the popup and makes the manager remember the row. The gems are taken
    // when the popup is confirmed.
    ASSERT_TRUE(button(0, "Skip").SimulateClick());
    EXPECT_EQ(manager().objectName_, 0);
    ASSERT_TRUE(skipPopup()->activeSelf());
    ASSERT_TRUE(Click(kManager + "/Skip Popup/Confirm")) << "the fourth child confirms";
    EXPECT_EQ(skipPopup()->GetChild(3)->name, "Confirm");
    EXPECT_TRUE(log.Contains("Skip"));
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(MenuGems(), "0");
    EXPECT_EQ(Coins(), 0) << "a skip pays no coins";
    EXPECT_EQ(Done(0), 1);
    // The skip is remembered for the whole tier, because the bonus is decided only when the last
    // row is finished. It returns to 0 with the next tier, which can then earn its bonus again.
    EXPECT_EQ(PlayerPrefs::GetInt("Skip"), 1);
    EXPECT_FALSE(skipPopup()->activeSelf());
    EXPECT_TRUE(shown(0, "Done"));
    EXPECT_FALSE(shown(0, "Skip"));
    ASSERT_TRUE(Collect(1));
    ASSERT_TRUE(Collect(2));
    EXPECT_EQ(PlayerPrefs::GetInt("TierNo"), 1);
    EXPECT_EQ(Gems(), 0) << "no bonus for a tier with a skipped row";
    EXPECT_FALSE(gemPopup()->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("Skip"), 0);
    // Rows 1 and 2 pay 3000 and 2000; the skipped row adds nothing.
    EXPECT_EQ(Coins(), 5000);
}

TEST_F(AchievementsTest, WithTwoGemsTheSkipCannotBeConfirmed) {
    PlayerPrefs::SetInt("Gems", 2);
    OpenPanel();
    // The goal is unmet, so Skip opens the popup even though 2 gems cannot pay for it.
    ASSERT_TRUE(button(1, "Skip").SimulateClick());
    ASSERT_TRUE(skipPopup()->activeSelf());
    EXPECT_FALSE(Click(kManager + "/Skip Popup/Confirm"));
    // Calls the handler directly, past the disabled Confirm button: the handler must refuse on its
    // own as well. It still writes its log line, but takes no gems and marks nothing.
    manager().skipButton();
    EXPECT_TRUE(log.Contains("Skip"));
    EXPECT_EQ(Gems(), 2);
    EXPECT_EQ(Done(1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Skip"), 0);
    EXPECT_TRUE(skipPopup()->activeSelf()) << "the popup stays open";
    ASSERT_TRUE(Click(kManager + "/Skip Popup/Close"));
    EXPECT_FALSE(skipPopup()->activeSelf());
}

TEST_F(AchievementsTest, TheLastTierPaysItsBonusOnceAndStaysDone) {
    PlayerPrefs::SetInt("TierNo", 10);
    PlayerPrefs::SetInt("Achievement0", 1);
    PlayerPrefs::SetInt("Achievement1", 1);
    Store("StuntMode", 100);
    OpenPanel();
    ASSERT_TRUE(Collect(2));
    EXPECT_EQ(Gems(), 6);
    // There is no tier after 10, so the tier stays where it is and the done flags are kept rather
    // than cleared.
    EXPECT_EQ(PlayerPrefs::GetInt("TierNo"), 10);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Done(i), 1);
        EXPECT_TRUE(shown(i, "Done"));
        EXPECT_FALSE(shown(i, "Collect"));
    }
    ASSERT_TRUE(Click(kManager + "/Gem Popup/OK"));
    // With the three flags still set, the tier looks complete at every check. A direct check, a
    // reopened panel and a newly loaded menu must all leave the gems at 6.
    manager().IsTierComplete();
    Reopen();
    OpenPanel(); // a later visit to the menu starts the manager again
    EXPECT_EQ(Gems(), 6);
    EXPECT_FALSE(gemPopup()->activeSelf());
    EXPECT_TRUE(shown(2, "Done"));
}

TEST_F(AchievementsTest, RaisedCompletionFlagCollectsOnTheNextFrame) {
    Store("StuntMode", 1);
    OpenPanel();
    // Raises the flag by hand instead of clicking. The row notices it on the next frame, collects
    // and lowers it again; the second frame shows that the payment is not repeated.
    row(2).achievementComplete = true;
    Frames(1);
    EXPECT_EQ(Coins(), 2000);
    EXPECT_FALSE(row(2).achievementComplete);
    Frames(1);
    EXPECT_EQ(Coins(), 2000);
}

TEST_F(AchievementsTest, PaymentsHoldAtTheLimitsOfTheStoredBalance) {
    // Coins are 100 below the largest 32-bit value and the reward is 2000; gems are 1 below it and
    // the bonus is 6. Both sums would overflow, so each balance must stop at the maximum.
    PlayerPrefs::SetInt("Coins", std::numeric_limits<int32_t>::max() - 100);
    PlayerPrefs::SetInt("Gems", std::numeric_limits<int32_t>::max() - 1);
    PlayerPrefs::SetInt("Achievement0", 1);
    PlayerPrefs::SetInt("Achievement1", 1);
    Store("StuntMode", 1);
    OpenPanel();
    ASSERT_TRUE(Collect(2));
    EXPECT_EQ(Coins(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Gems(), std::numeric_limits<int32_t>::max()) << "the tier bonus too";
}

TEST_F(AchievementsTest, PauseCopyShowsReachedGoalsWithoutPaying) {
    PlayerPrefs::SetInt("TierNo", 3);
    // One statistic exactly meets its goal of 1000 and the other is one short of 30, so the panel
    // shows both outcomes side by side.
    Store("TotalDrift", 1000);
    Store("LevelRestarted", 29);
    Open(nullptr, 3, "Free Ride");
    Frames(2);
    Object* pause = Find("Gameplay Canvas")->FindChild("Pause Panel");
    ASSERT_NE(pause, nullptr);
    pause->SetActive(true);
    Frames(1);
    const std::string copy = "Gameplay Canvas/Pause Panel/Achievements/";
    // The rows are named by their position in the tier, so "1" is the drifting goal and "0" the
    // restart goal.
    auto* reached = Find(copy + "1")->GetComponent<AchievementData>();
    auto* unmet = Find(copy + "0")->GetComponent<AchievementData>();
    EXPECT_EQ(reached->Title->text, "Score 1000 By Drifting");
    EXPECT_TRUE(reached->completeImage->object().activeSelf());
    EXPECT_EQ(unmet->Title->text, "Restart Level 30 Times");
    EXPECT_FALSE(unmet->completeImage->object().activeSelf());
    // The reached goal is marked as complete but not collected: no coins are paid and its done
    // flag stays 0.
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Done(1), 0);
    // The statistic grows from 29 to 30 while the panel is hidden. Showing it again refreshes the
    // same row objects, so the pointer taken earlier can still be used.
    pause->SetActive(false);
    Store("LevelRestarted", 30);
    pause->SetActive(true);
    Frames(1);
    EXPECT_TRUE(unmet->completeImage->object().activeSelf()) << "shown afresh each time the panel opens";
}

TEST_F(AchievementsTest, TheMenuShareButtonStoresShareAndADesktopSaysTheLinkWasCopied) {
    struct Case {
        ShareResult answer;
        float stored;
        bool note;
    };
    // Copying the link and showing a sheet both count as shared, but only copying brings up the
    // note. A failed share stores nothing and shows nothing.
    for (Case c : {Case{ShareResult::CopiedToClipboard, 1, true}, Case{ShareResult::SheetShown, 1, false},
                   Case{ShareResult::Failed, 0, false}}) {
        SCOPED_TRACE(int(c.answer));
        PlayerPrefs::DeleteAll();
        auto sheet = std::make_unique<RecordingShareSheet>();
        sheet->answer = c.answer;
        // The reference is taken before the pointer is moved away, because the local pointer is
        // null afterwards. It is good only until another sheet is installed.
        RecordingShareSheet& recorded = *sheet;
        SetShareSheet(std::move(sheet));
        OpenMenu();
        Object* note = Find("Canvas/Main Buttons/Share")->FindChild("Copied");
        ASSERT_FALSE(note->activeSelf());
        ASSERT_TRUE(Click("Canvas/Main Buttons/Share"));
        ASSERT_EQ(recorded.shared.size(), 1u);
        // Checks the fixed front part of the store link and leaves the identifier after it open.
        EXPECT_NE(recorded.shared[0].find("https://play.google.com/store/apps/details?id="),
                  std::string::npos);
        EXPECT_EQ(PlayerPrefs::GetFloat("Share"), c.stored);
        EXPECT_EQ(note->activeSelf(), c.note);
        // Slightly more than two seconds, so the note's time has surely run out.
        Seconds(2.1f);
        EXPECT_FALSE(note->activeSelf()) << "the note goes after two seconds";
        ASSERT_TRUE(Click("Canvas/Main Buttons/Achievements"));
        Frames(1);
        // Row 0 of the first tier measures Share with a target of 1, so a failed share leaves its
        // reward locked.
        EXPECT_EQ(button(0, "Collect").interactable, c.stored == 1) << "the first goal is reached by sharing";
    }
    // Removes the last case's recording sheet, so it does not stay installed after this test.
    SetShareSheet(nullptr);
}

} // namespace
