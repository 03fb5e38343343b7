// The gameplay HUD, the ring triggers, the arrow and the popups through a real scene.
#include "tests/support/LevelTestScene.h"

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/hud/PausePanel.h"
#include "game/hud/WinPopUp.h"
#include "game/mission/DirectionalArrowScript.h"
#include "game/services/ads/RewardScreens.h"

#include <limits>

using namespace engine;
using namespace leveltest;

namespace {

// Points 0 to 5: x alternates between 0 and 10 while z grows by 40, so point 3 is (10, 0.3, 120)
// and point 5, the last, lies at z 200.
json SixPoints() {
    json p = json::array();
    for (int i = 0; i < 6; ++i)
        p.push_back({i % 2 ? 10.0f : 0.0f, 0.3f, i * 40.0f});
    return {{"ringPosition", p}};
}

class HudTest : public LevelScene {
protected:
    // The mode is stored before the scene opens, so it is already in place when the HUD arranges
    // its buttons. The wait of 0.3 s runs past that arrangement; a shorter one would let a test
    // read the buttons as the canvas placed them.
    void OpenCareer(const json& level = SixPoints()) {
        PlayerPrefs::SetString("Mode", "Career");
        Open(level);
        Seconds(0.3f); // the HUD arranges itself 0.2 s after it starts
    }
    bool Shown(const Ref<Button>& b) { return b->object().activeSelf(); }
    // Compares within small tolerances and not for equality, because the callers step at least one
    // frame between moving the car and checking it, and physics may shift it slightly in that
    // time.
    void ExpectCarAt(const Vec3& p, const Quat& rotation) {
        EXPECT_LT(Distance(car()->transform().position(), p), 1e-3f);
        EXPECT_LT(QuatAngle(car()->transform().rotation(), rotation), 0.01f);
    }
};

TEST_F(HudTest, ButtonsFollowTheStoredMode) {
    struct Case {
        const char* mode;
        bool skip, respawn, reset;
        bool logged;
    };
    for (Case c : {Case{"Free", false, false, true, true}, Case{"Career", true, true, false, true},
                   Case{nullptr, true, true, false, false}}) {
        // The missing mode needs the key deleted: the pass before it stored "Career", so merely
        // skipping the write would repeat that case. Without a stored mode the career's buttons
        // are expected.
        if (c.mode)
            PlayerPrefs::SetString("Mode", c.mode);
        else
            PlayerPrefs::DeleteKey("Mode");
        log.Clear();
        Open(SixPoints());
        // As placed in the canvas: the career's buttons; free drive's reset takes the skip
        // button's place, so the canvas leaves it hidden.
        Seconds(0.3f);
        SCOPED_TRACE(c.mode ? c.mode : "no mode");
        EXPECT_EQ(Shown(hud().skipbtn), c.skip);
        EXPECT_EQ(Shown(hud().respawnToCheckPoint_Btn), c.respawn);
        EXPECT_EQ(Shown(hud().resetPos_Btn), c.reset);
    }
}

TEST_F(HudTest, VideoSkipPutsTheCarIntoTheNextRingAndHidesTheButtonAtTheLast) {
    OpenCareer();
    DriveInto(1);
    DriveInto(2);
    // The start ring counts from the opening on, so two drives make 3. The count is therefore also
    // the index of the next ring, which is why the skip below is expected to land in ring 3.
    ASSERT_EQ(level().collectedRings, 3);
    hud().RewardPlayer(game::CanvasManager_::RewardType::SkipCheckpoint);
    Frames(1);
    ExpectCarAt(level().ringPosition[3], ring(3)->transform().rotation());
    EXPECT_TRUE(Shown(hud().skipbtn));
    // The skip only moves the car; the count rises when the ring itself notices the car. That is
    // why the position is checked after one frame and the count only after two more.
    Frames(2);
    EXPECT_EQ(level().collectedRings, 4) << "the ring counts it in the next step";
    DriveInto(4);
    ASSERT_EQ(level().collectedRings, 5);
    hud().RewardPlayer(game::CanvasManager_::RewardType::SkipCheckpoint);
    Frames(1);
    // At the last ring the car is set down facing the other way: half a turn about the vertical
    // axis, applied in the ring's own frame. At ring 3 above it took the ring's rotation
    // unchanged.
    Quat turned = ring(5)->transform().rotation() * Quat::Euler(0, 180, 0);
    ExpectCarAt(level().ringPosition[5], turned);
    EXPECT_FALSE(Shown(hud().skipbtn));
    EXPECT_TRUE(log.Contains("Collected : 5"));
    Frames(2);
    EXPECT_TRUE(level().won()) << "skipping into the last ring wins";
}

TEST_F(HudTest, GemSkipTakesOneGemAndTheGemOptionNeedsAGem) {
    OpenCareer();
    PlayerPrefs::SetInt("Gems", 0);
    hud().SkipPopUp();
    EXPECT_FALSE(hud().skipBtn_Gem->interactable);
    PlayerPrefs::SetInt("Gems", 4);
    // Opens the popup a second time with gems in stock, which shows that the option is judged at
    // each opening and does not stay disabled after the first.
    hud().SkipPopUp();
    EXPECT_TRUE(hud().skipBtn_Gem->interactable);
    ASSERT_EQ(level().collectedRings, 1);
    hud().skipCheckPoint_Gem();
    // With a count of 1 the skip leads to ring 1, and the balance goes from 4 to 3. The car's
    // place is read a frame after the call.
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 3);
    ExpectCarAt(level().ringPosition[1], ring(1)->transform().rotation());
}

TEST_F(HudTest, SkipAfterTheLastRingDoesNothing) {
    // With two points the start ring and one drive bring the count to 2, which equals the number
    // of points. Index 2 does not exist, so a skip has no target and must neither charge a gem nor
    // move the car.
    OpenCareer({{"ringPosition", Points({{0, 0.3f, 0}, {0, 0.3f, 40}})}});
    DriveInto(1);
    ASSERT_EQ(level().collectedRings, 2);
    PlayerPrefs::SetInt("Gems", 2);
    Vec3 before = car()->transform().position();
    hud().skipCheckPoint_Gem();
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 2);
    // The margin of 0.05 leaves room for the car settling during the one frame, while a jump to
    // another ring, 40 away, would still fail.
    EXPECT_LT(Distance(car()->transform().position(), before), 0.05f);
}

TEST_F(HudTest, RespawnGoesToPointZeroOrTwoMetresAboveTheLastPassedRing) {
    OpenCareer();
    ParkAway();
    // The car needs some speed first, or the zero velocity expected below would prove nothing.
    car()->GetComponent<Rigidbody>()->SetVelocity({5, 0, 5});
    hud().RespawnTocheckpoint();
    // Checked before any frame is stepped: the call itself must clear the velocity, or the car
    // would carry its old speed into the respawn point.
    EXPECT_EQ(car()->GetComponent<Rigidbody>()->velocity(), Vec3{}) << "stopped at once";
    Frames(1);
    ExpectCarAt(level().ringPosition[0], ring(0)->transform().rotation());
    EXPECT_TRUE(log.Contains("Adsmanager is Null")) << "the interstitial has no ad facade here";
    for (int i = 1; i <= 3; ++i)
        DriveInto(i);
    // A count of 4 makes ring 3 the last passed one. The earlier respawn, with only the start ring
    // counted, used point 0 without the lift of 2 on y.
    ASSERT_EQ(level().collectedRings, 4);
    ParkAway();
    hud().RespawnTocheckpoint();
    Frames(1);
    ExpectCarAt(level().ringPosition[3] + Vec3{0, 2, 0}, ring(3)->transform().rotation());
}

TEST_F(HudTest, OnlyACarRootCountsARing) {
    OpenCareer();
    Object* box = CreateObject("Crate");
    // Without gravity the box stays where it is put, so it cannot fall out of the ring during the
    // frames that follow.
    box->AddComponent<Rigidbody>()->SetUseGravity(false);
    // The collider sits on the child while the body and the tag belong to the root, so the ring
    // has to get from the collider it touches to the root before it looks at the tag.
    Object* part = CreateObject("Part", box);
    part->AddComponent<BoxCollider>();
    box->transform().SetPosition(level().ringPosition[1]);
    Frames(3);
    EXPECT_EQ(level().collectedRings, 1) << "an untagged body never counts";
    // The box leaves the ring for two frames before it is tagged, so that putting it back makes a
    // fresh entry. Tagging it while it was still inside would not test an entry by a car.
    box->transform().SetPosition({100, 50, 100});
    Frames(2);
    box->tag = "Car";
    box->transform().SetPosition(level().ringPosition[1]);
    Frames(3);
    EXPECT_EQ(level().collectedRings, 2) << "a child collider of a car root counts";
    DriveInto(1);
    EXPECT_EQ(level().collectedRings, 2) << "a passed ring is gone";
}

TEST_F(HudTest, ArrowTurnsTowardTheNextRingUnlessDampingIsZero) {
    OpenCareer();
    Object* arrow = CreateObject("Arrow");
    arrow->tag = "Arrow";
    arrow->transform().SetPosition({0, 2, -10});
    arrow->transform().SetRotation(Quat::Euler(0, 90, 0));
    auto* script = arrow->AddComponent<game::DirectionalArrowScript>();
    script->damping = 0;
    Frames(20);
    // Zero damping must leave the arrow at its starting 90 degrees even after 20 frames, although
    // a ring is there to point at.
    EXPECT_LT(QuatAngle(arrow->transform().rotation(), Quat::Euler(0, 90, 0)), 1e-3f);
    script->damping = 60; // 60 x 0.02 s reaches the target at once
    Frames(1);
    Vec3 toRing = (ring(1)->transform().position() - arrow->transform().position()).Normalized();
    // A dot product above 0.999 means that the arrow's forward axis is within about 2.6 degrees of
    // the direction to ring 1.
    EXPECT_GT(Dot(arrow->transform().forward(), toRing), 0.999f);
    // The arrow finds its target through the ring's tag. Once ring 1 loses it there is no target,
    // and the script is expected to log this once per frame and carry on: two frames, two entries.
    level().ringsobject[1]->tag = "Untagged";
    log.Clear();
    Frames(2);
    EXPECT_EQ(log.Count("NULL Target"), 2);
}

TEST_F(HudTest, OutcomesShowTheirPopupAndHideTheHud) {
    OpenCareer();
    FindWithTag("Canves")->SendMessage("GameOver");
    EXPECT_TRUE(hud().losePopup->activeSelf());
    EXPECT_FALSE(hud().HUD_->activeSelf());
}

TEST_F(HudTest, DoubledRewardPaysOnceAndShowsTheTotal) {
    OpenCareer();
    PlayerPrefs::SetInt("Coins", 2000);
    // No level has been won here, so the popup is switched on by hand before the reward is paid to
    // it.
    hud().completePopup->SetActive(true);
    ASSERT_TRUE(services::RewardScreens::PayCanvasManager(game::CanvasManager_::RewardType::Reward2x));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 4000);
    EXPECT_EQ(hud().winPopUp->rewardText->text, "4000");
    EXPECT_FALSE(hud().winPopUp->btn2x->object().activeSelf());
    EXPECT_FALSE(hud().winPopUp->btn2x->SimulateClick()) << "the hidden button cannot start another video";
}

TEST_F(HudTest, RewardsOnALargeBalanceStopAtTheLargestOne) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    OpenCareer({{"ringPosition", Points({{0, 0.3f, 0}, {0, 0.3f, 40}})}});
    // This balance is 647 below the largest 32-bit value, so a level reward of 2000 would overflow
    // a plain addition. The sum has to stop at the maximum instead of wrapping to a negative
    // number.
    PlayerPrefs::SetInt("Coins", 2147483000);
    DriveInto(1);
    ASSERT_TRUE(level().won());
    // The complete popup opens with a delay after the win, and 5.2 s is long enough to see it.
    Seconds(5.2f);
    ASSERT_TRUE(hud().completePopup->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), kMax) << "the level reward";
    // Leaves room for 1500 coins only, less than the doubling pays, so this second path has to
    // stop at the maximum as well.
    PlayerPrefs::SetInt("Coins", kMax - 1500);
    ASSERT_TRUE(services::RewardScreens::PayCanvasManager(game::CanvasManager_::RewardType::Reward2x));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), kMax) << "the doubled reward";
}

TEST_F(HudTest, PausePanelResumesAndRestartsAtFullSpeed) {
    OpenCareer();
    Object* panel = engine.activeScene().FindPath("Gameplay Canvas/Pause Panel");
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    Time::SetTimeScale(0);
    Frames(1);
    // Taken while time stands still, so the comparison after Resume shows that resuming does not
    // itself alter the level's clock.
    float before = level().leveltime;
    panel->GetComponent<game::PausePanel>()->Resume();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(level().leveltime, before);

    // The restart counter is stored as a float, so it has to be written and read with the float
    // calls. Starting at 2 shows that Restart adds one and does not just set the value to 1.
    PlayerPrefs::SetFloat("LevelRestarted", 2);
    panel->SetActive(true);
    Time::SetTimeScale(0);
    panel->GetComponent<game::PausePanel>()->Restart();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("LevelRestarted"), 3.0f);
}

TEST_F(HudTest, ResultPopupButtonsRestoreFullSpeed) {
    OpenCareer();
    auto* popup =
        engine.activeScene().FindPath("Gameplay Canvas/Level Failed")->GetComponent<game::WinPopUp>();
    for (auto op : {&game::WinPopUp::LevelScreen, &game::WinPopUp::Restart, &game::WinPopUp::Home}) {
        // Stopped anew on each pass, because the button before it has already set the scale back
        // to 1 and would hide one that forgets to.
        Time::SetTimeScale(0);
        (popup->*op)();
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

} // namespace
