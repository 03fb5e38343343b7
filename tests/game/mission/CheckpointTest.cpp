// The checkpoint services of the gameplay HUD where they can be misused: destruction missions
// (rings passed in any order), a level that has ended, and the stunt statistics of a car that the
// game moves.
#include "tests/support/LevelTestScene.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/car/stunts/StuntDetect.h"
#include "game/car/stunts/StuntManager.h"

using namespace engine;
using namespace leveltest;

namespace {

// Eight rings in a zigzag; six passes (the start ring included) win.
json Destruction() {
    // Even rings lie at x = 0 and odd ones at x = 60, each 30 m further along z: ring 3 is at (60,
    // 0.3, 90). Neighbours are thus about 67 m apart, so a car put at one ring does not touch the
    // next.
    json p = json::array();
    for (int i = 0; i < 8; ++i)
        p.push_back({(i % 2) * 60.0f, 0.3f, i * 30.0f});
    return {{"ringPosition", p},
            {"destructionMode_", true},
            {"destructionAmout", 6},
            {"timeMode", true},
            {"leveltime", 120}};
}

// Six rings 35 m apart in a straight line.
json LongRun() {
    // The rings end at z = 175, and ring 4, which the respawn test returns to, is at z = 140.
    json p = json::array();
    for (int i = 0; i < 6; ++i)
        p.push_back({0.0f, 0.3f, i * 35.0f});
    return {{"ringPosition", p}};
}

class CheckpointTest : public LevelScene {
protected:
    // The mode is stored before the level opens, so that the level finds it already set when it
    // starts.
    void OpenCareer(const json& fields) {
        PlayerPrefs::SetString("Mode", "Career");
        Open(fields);
        Seconds(0.3f); // the HUD finds the level and the car 0.2 s after it starts
    }
    void TearDown() override {
        // The stunt settings are reached through a static accessor and outlive the scene. A test
        // that changes the rates would pass them on to the next one without this reset.
        game::StuntManager::current() = {};
        LevelScene::TearDown();
    }
    float CarDistanceTo(const Vec3& p) { return Distance(car()->transform().position(), p); }
    Object* Find(const std::string& path) { return engine.activeScene().FindPath(path); }
    game::StuntDetect& Stunts() { return *car()->GetComponent<game::StuntDetect>(); }
};

TEST_F(CheckpointTest, DestructionRespawnGoesBackToTheRingPassedLastAndCollectsNothing) {
    OpenCareer(Destruction());
    DriveInto(5);
    // The start ring under the car counts as the first pass, ring 5 as the second.
    ASSERT_EQ(level().collectedRings, 2);
    // With two rings collected, an index worked out from the count (2 - 1) would name ring 1. Ring
    // 1 must still stand for the test to tell that answer from the right one, ring 5.
    ASSERT_TRUE(ring(1)->activeSelf()) << "ring 1 still stands";
    // Four presses are enough to expose a respawn that collects: two passes and four more would
    // make the six that win the mission.
    for (int press = 0; press < 4; ++press) {
        // The car is moved off before each press, so that a press which does nothing cannot pass
        // on the position left by the one before.
        ParkAway();
        hud().RespawnTocheckpoint();
        Frames(1);
        EXPECT_LT(CarDistanceTo(level().ringPosition[5] + Vec3{0, 2, 0}), 1e-3f) << "press " << press;
        // Time for the car to drop from 2 m above the ring and touch whatever is there before the
        // count is checked.
        Frames(60);
    }
    EXPECT_EQ(level().collectedRings, 2) << "respawning collects no standing ring";
    EXPECT_FALSE(level().won());
}

TEST_F(CheckpointTest, DestructionSkipGoesIntoAStandingRing) {
    OpenCareer(Destruction());
    DriveInto(2);
    DriveInto(3);
    // Three passes make the count itself point at ring 3, which has been used up. The skip has to
    // look for a standing ring instead, and the lowest is ring 1.
    ASSERT_EQ(level().collectedRings, 3) << "ring index 3 is already gone";
    PlayerPrefs::SetInt("Gems", 2);
    hud().skipCheckPoint_Gem();
    Frames(1);
    EXPECT_LT(CarDistanceTo(level().ringPosition[1]), 1e-3f) << "the lowest ring still standing";
    Frames(2);
    EXPECT_EQ(level().collectedRings, 4) << "and it counts";
    EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 1);

    // The skip made it four passes, so rings 4 and 5 bring the count to the winning six.
    for (int i : {4, 5})
        DriveInto(i);
    ASSERT_TRUE(level().won());
    // Emptied so that the message can come from nothing but the two calls below.
    log.Clear();
    hud().SkipBtn();
    hud().skipCheckPoint_Gem();
    Frames(2);
    EXPECT_FALSE(log.Contains("Adsmanager is Null")) << "no video is asked for once the level is won";
    EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 1) << "and no gem is taken";
}

TEST_F(CheckpointTest, SkipChoiceIsHiddenAndDeadOnceTheLevelHasEnded) {
    for (bool win : {false, true}) {
        SCOPED_TRACE(win ? "won" : "lost");
        json fields = LongRun();
        fields["timeMode"] = true;
        // After the 0.3 s spent in OpenCareer about 2.7 s are left: enough for the five passes of
        // the winning case, and run out by the 3 s wait of the losing one.
        fields["leveltime"] = 3;
        OpenCareer(fields);
        Object* choice = Find("Gameplay Canvas/Skip Choice");
        // The choice is opened while the level still runs, so that the check after the end shows
        // the ending itself closing it.
        ASSERT_TRUE(Find("Gameplay Canvas/HUD/Skip")->GetComponent<Button>()->SimulateClick());
        ASSERT_TRUE(choice->activeSelf());
        if (win) {
            for (int i = 1; i < 6; ++i)
                DriveInto(i);
            // The popup follows the win after 5 s, so the wait goes slightly beyond that.
            Seconds(5.2f);
            ASSERT_TRUE(hud().completePopup->activeSelf());
        } else {
            Seconds(3);
            ASSERT_TRUE(hud().losePopup->activeSelf());
        }
        EXPECT_FALSE(choice->activeSelf());
        // Gems are in stock, so the skip cannot be turned down merely for want of one.
        PlayerPrefs::SetInt("Gems", 3);
        Vec3 before = car()->transform().position();
        log.Clear();
        hud().skipCheckPoint_Gem(); // a tap that arrives anyway
        hud().SkipBtn();
        hud().RewardPlayer(game::CanvasManager_::RewardType::SkipCheckpoint); // a video that ends late
        Frames(2);
        EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 3);
        EXPECT_FALSE(log.Contains("Adsmanager is Null"));
        // The tolerance leaves room for a car that is still settling. A skip in the lost case
        // would carry it some 35 m, to ring 1.
        EXPECT_LT(Distance(car()->transform().position(), before), 0.05f);
    }
}

TEST_F(CheckpointTest, BackKeyOverAResultPopupLeavesThePausePanelClosed) {
    for (const char* outcome : {"GameOver", "LevelComplete"}) {
        SCOPED_TRACE(outcome);
        OpenCareer(LongRun());
        // The outcome is sent straight to the HUD by method name, so the popup comes up without a
        // run being driven.
        FindWithTag("Canves")->SendMessage(outcome);
        Input::SimulateKey("escape", true);
        Frames(1);
        // The key is released again, so that the second outcome starts with a fresh press.
        Input::SimulateKey("escape", false);
        Frames(1);
        EXPECT_FALSE(Find("Gameplay Canvas/Pause Panel")->activeSelf());
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST_F(CheckpointTest, SkipsAndRespawnsAreNotJumps) {
    OpenCareer(LongRun());
    PlayerPrefs::SetInt("Gems", 10);
    // Four skips and the start ring make five of six rings. The level stays unfinished, and the
    // respawn below still works.
    for (int skip = 0; skip < 4; ++skip) {
        hud().skipCheckPoint_Gem();
        Frames(40);
    }
    ASSERT_EQ(level().collectedRings, 5);
    ParkAway();
    hud().RespawnTocheckpoint(); // 2 m above ring 4, some 250 m away
    Frames(60);
    // Each skip moved the car 35 m and the respawn far more, so even one of them taken for a jump
    // would go well past this bound.
    EXPECT_LT(PlayerPrefs::GetFloat("JumpDistance"), 0.5f);
    EXPECT_LT(PlayerPrefs::GetFloat("SingleJumpDistance"), 0.5f);
}

TEST_F(CheckpointTest, ARespawnEndsAJumpAndADriftWithoutScoringThem) {
    // This is a reference to the shared settings, so the rates are in force before the car is
    // created; TearDown puts them back.
    game::StuntSettings& rates = game::StuntManager::current();
    rates.driftScoreRate = 0.5f;
    rates.driftConnectDelay = 40;
    rates.jumpScoreRate = 25;
    OpenCareer(LongRun());
    PlayerPrefs::SetInt("Gems", 1);
    hud().skipCheckPoint_Gem(); // into ring 1, so that the respawn lifts the car 2 m
    Frames(30);
    ASSERT_EQ(level().collectedRings, 2);
    // Taken before the drift, so that the one comparison at the end covers both the drift and the
    // jump.
    const float score = Stunts().score;
    // The sideways speed is given again on each frame, so that the tyres' grip cannot use it up
    // before the slide counts as a drift.
    for (int i = 0; i < 10; ++i) { // sliding sideways
        car()->GetComponent<Rigidbody>()->SetVelocity(car()->transform().right() * 8.0f);
        Frames(1);
    }
    ASSERT_TRUE(Stunts().drifting);
    hud().RespawnTocheckpoint();
    Frames(80);
    EXPECT_EQ(PlayerPrefs::GetFloat("TotalDrift"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("DriftDistance"), 0.0f);

    car()->GetComponent<Rigidbody>()->SetVelocity({0, 12, 0}); // up into the air
    // At 50 frames a second this is 0.4 s. A car sent up at 12 m/s is then still rising under
    // ordinary gravity, so the respawn interrupts a jump in progress.
    Frames(20);
    ASSERT_GT(Stunts().jumpDist, 1.0f) << "in the air";
    hud().RespawnTocheckpoint();
    Frames(80);
    // At most the bounce of the landing.
    EXPECT_LT(PlayerPrefs::GetFloat("JumpDistance"), 0.5f);
    EXPECT_LT(PlayerPrefs::GetFloat("SingleJumpDistance"), 0.5f);
    EXPECT_LT(Stunts().score - score, 25.0f) << "neither scores";
}

} // namespace
