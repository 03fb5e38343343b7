// The records of a career run through a real level scene: the run's clock, the level-complete
// popup's values, the stored best time and result, and the Next level button.
#include "tests/support/LevelTestScene.h"

#include "engine/core/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/LevelRecords.h"
#include "game/hud/LevelRecords.h"
#include "game/hud/WinPopUp.h"

using namespace engine;
using namespace leveltest;

namespace {

// Adds the points to the level fields passed in and replaces a ringPosition already among them.
// One start ring and three more make the "RINGS 3 / 3" expected below.
json FourPoints(json extra = json::object()) {
    extra["ringPosition"] = Points({{0, 0.3f, 0}, {0, 0.3f, 40}, {10, 0.3f, 80}, {0, 0.3f, 120}});
    return extra;
}

class RecordsTest : public LevelScene {
protected:
    // The scene index and the name have to match: Level 1 has index 4 and Level 16 has index 19,
    // so the index is the level number plus 3. The records are stored under the level number.
    void OpenCareer(const json& level = FourPoints(), int index = 4, const std::string& name = "Level 1") {
        PlayerPrefs::SetString("Mode", "Career");
        Open(level, index, name);
        Frames(2);
    }
    game::LevelRecords& records() { return *FindWithTag("Canves")->GetComponent<game::LevelRecords>(); }
    game::WinPopUp& popup() { return *hud().winPopUp; }
    // A missing text reads as "(none)", so the comparison fails with a clear message instead of
    // following a null reference.
    std::string Shown(const Ref<Text>& t) { return t ? t->text : "(none)"; }
    // Drives through every ring after the start one, then waits for the popup.
    void WinAfter(float seconds, int last = 3) {
        Seconds(seconds);
        for (int i = 1; i <= last; ++i)
            DriveInto(i);
        // A failed ASSERT leaves only this helper and the calling test goes on, so later failures
        // in the same test may merely follow from this one.
        ASSERT_TRUE(level().won());
        Seconds(5.2f);
        ASSERT_TRUE(hud().completePopup->activeSelf());
    }
};

TEST_F(RecordsTest, TheClockRunsToTheWinAndStandsStillInAPause) {
    OpenCareer();
    Seconds(2);
    const float before = records().runTime;
    Time::SetTimeScale(0);
    Frames(50);
    EXPECT_EQ(records().runTime, before) << "a pause stops the clock";
    Time::SetTimeScale(1);
    WinAfter(3);
    const float atWin = records().runTime;
    // The sum is 2 s, the two opening frames of 0.02 s, 3 s and about nine frames for the three
    // drives, or 5.22 s. The 50 paused frames would add a full second and the popup's delay over
    // five, both far outside the tolerance.
    EXPECT_NEAR(atWin, 2 + 0.04f + 3 + 0.18f, 0.1f);
    Seconds(1);
    EXPECT_EQ(records().runTime, atWin) << "held once the level is won";
}

TEST_F(RecordsTest, PopupShowsTheRunAgainstTheStoredBest) {
    struct Case {
        std::optional<float> stored;
        const char* best;
        float storedAfter; // < 0: the run's own time
    };
    // The run takes a little over a second: it beats no stored time and 99.5 s, but not 0.5 s,
    // which must then stay in place.
    for (Case c : {Case{std::nullopt, "NEW BEST TIME!", -1}, Case{99.5f, "NEW BEST TIME!  (WAS 99.50 s)", -1},
                   Case{0.5f, "BEST 0.50 s", 0.5f}}) {
        SCOPED_TRACE(c.best);
        // Each pass stores a best time and result, which would spoil the next one. Clearing has to
        // come before OpenCareer, because it also removes the mode that OpenCareer writes.
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetFloat("BestTime1", *c.stored);
        OpenCareer();
        WinAfter(1);
        const float run = records().runTime;
        EXPECT_EQ(Shown(popup().timeText), "TIME " + game::TimeText(run));
        EXPECT_EQ(Shown(popup().resultText), "RINGS 3 / 3");
        EXPECT_EQ(Shown(popup().bestText), c.best);
        EXPECT_FLOAT_EQ(game::BestTime(1), c.storedAfter < 0 ? run : c.storedAfter);
        EXPECT_FLOAT_EQ(game::BestResult(1), 3);
        // Level 1's gold is far above a run of a few seconds.
        EXPECT_EQ(Shown(popup().medalText), "GOLD MEDAL");
        EXPECT_EQ(Shown(popup().rewardText), "2000") << "the coin reward stays";
    }
}

TEST_F(RecordsTest, ResultsOfTargetsAndSpeedTraps) {
    // An amount of 4 reads as 03 targets, one less than the field, as on the HUD counter.
    OpenCareer(FourPoints({{"destructionMode_", true}, {"destructionAmout", 4}, {"leveltime", 60}}));
    WinAfter(0.5f);
    EXPECT_EQ(Shown(popup().resultText), "TARGETS 03 / 03");

    // Both runs are on level 1 and share this key, so the best is set after the first run, which
    // stores its own result there.
    PlayerPrefs::SetFloat("BestResult1", 400);
    OpenCareer(FourPoints({{"speedTrapMode_", true}, {"speedtrap_Target", 200}, {"leveltime", 60}}));
    level().SpeedTrap_Score = 250; // as if the car had passed the traps fast
    WinAfter(0.5f);
    // The total is read after the run, because the traps passed on the way still add to the 250
    // set above.
    const std::string total = FormatFloat(level().SpeedTrap_Score, "0"); // 250 and the stopped car's bit
    EXPECT_EQ(Shown(popup().resultText), "SPEED TRAPS " + total + " / 200 MPH  (BEST 400)");
    EXPECT_FLOAT_EQ(game::BestResult(1), 400) << "a lower total keeps the best";
}

TEST_F(RecordsTest, ALostLevelRecordsNothing) {
    OpenCareer(FourPoints({{"timeMode", true}, {"leveltime", 1}}));
    Seconds(1.5f);
    ASSERT_TRUE(level().gameover);
    // Waits longer than the delay after which a won level shows its popup, so that a record
    // written late would be noticed too.
    Seconds(5.5f);
    EXPECT_FALSE(records().recorded);
    EXPECT_FALSE(PlayerPrefs::HasKey("BestTime1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("BestResult1"));
}

TEST_F(RecordsTest, NextLevelOpensTheFollowingLevelAndIsHiddenOnTheLast) {
    InstallSceneTable(engine, STUNT_ASSETS);
    OpenCareer();
    WinAfter(0.5f);
    ASSERT_TRUE(popup().nextBtn->object().activeSelf());
    // Time is stopped before the click so that the scale of 1 found in Level 2 must come from the
    // button.
    Time::SetTimeScale(0);
    ASSERT_TRUE(popup().nextBtn->SimulateClick());
    Frames(3);
    EXPECT_EQ(engine.activeScene().name(), "Level 2");
    EXPECT_EQ(Time::timeScale(), 1.0f);

    OpenCareer(FourPoints(), 19, "Level 16");
    WinAfter(0.5f);
    EXPECT_FALSE(popup().nextBtn->object().activeSelf()) << "no level after the last";
    // Calls the handler directly, past the hidden button: even then the last level has to stay
    // open.
    popup().NextLevel();
    Frames(2);
    EXPECT_EQ(engine.activeScene().name(), "Level 16");
    // The key carries the level number 16, not the scene index 19.
    EXPECT_TRUE(PlayerPrefs::HasKey("BestTime16"));
}

} // namespace
