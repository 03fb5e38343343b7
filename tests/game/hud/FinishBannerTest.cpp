// The win in a real scene: the banner and the win's sound come the moment the level is won, the
// popup only after the reward's delay, and a lost level shows no banner.
#include "tests/support/LevelTestScene.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/hud/FinishBanner.h"

using namespace engine;
using namespace leveltest;

namespace {

// Reads the banner's state from the scene: whether the component counts as shown, and how opaque
// its group is. The two are separate because the banner is shown at once but fades in.
class FinishBannerTest : public LevelScene {
protected:
    Object& Banner() {
        return *Require(engine.activeScene().FindPath("Gameplay Canvas/HUD/Finish Banner"), "banner");
    }
    float Alpha() { return Banner().GetComponent<CanvasGroup>()->alpha; }
    bool Shown() { return Banner().GetComponent<game::FinishBanner>()->shown(); }
};

TEST_F(FinishBannerTest, TheLastRingCelebratesAtOnceAndThePopupFollowsTheDelay) {
    PlayerPrefs::SetString("Mode", "Career");
    // Ring 0 lies at the start, so ring 1 is the one on the way and ring 2 the last.
    Open({{"ringPosition", Points({{0, 0.3f, 0}, {0, 0.3f, 40}, {0, 0.3f, 80}})}});
    Seconds(0.3f);
    DriveInto(1);
    EXPECT_FALSE(Shown()) << "a ring on the way is no finish";
    EXPECT_EQ(Alpha(), 0.0f);
    // Taken just before the last ring, so that the sounds it starts can be counted against it.
    int voices = Audio::mixer().voiceCount();
    DriveInto(2, 2);
    ASSERT_TRUE(level().won());
    EXPECT_TRUE(Shown()) << "the banner comes with the last ring";
    EXPECT_EQ(log.Count("finish banner: level 1 won"), 1);
    EXPECT_GE(Audio::mixer().voiceCount(), voices + 2) << "the ring's sound and the win's";
    // Only above zero, since the fade has just begun. Half a second later the banner must be fully
    // opaque and at its normal size.
    EXPECT_GT(Alpha(), 0.0f);
    Seconds(0.5f);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_NEAR(Banner().transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(hud().completePopup->activeSelf()) << "the popup waits for the reward's delay";
    Seconds(5);
    EXPECT_TRUE(hud().completePopup->activeSelf());
    // Checks the whole chain of parents, because the banner goes out of view when the HUD above it
    // is switched off.
    EXPECT_FALSE(Banner().activeInHierarchy()) << "gone with the HUD behind the popup";
}

TEST_F(FinishBannerTest, ALostLevelShowsNoBanner) {
    PlayerPrefs::SetString("Mode", "Career");
    Open({{"ringPosition", Points({{0, 0.3f, 0}, {0, 0.3f, 40}, {0, 0.3f, 80}})},
          {"timeMode", true},
          {"leveltime", 0.5f}});
    // The level allows half a second, so after a full second with no ring taken the time has run
    // out.
    Seconds(1);
    ASSERT_TRUE(level().gameover);
    // The remaining rings are still driven through, the last one included: once the level is lost,
    // reaching it must not bring up the banner.
    DriveInto(1);
    DriveInto(2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Alpha(), 0.0f);
}

} // namespace
