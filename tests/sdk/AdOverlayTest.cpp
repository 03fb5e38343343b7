// In a window a shown ad waits behind a panel until the player closes it.
#include "SdkTestEnv.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/ads/MediationClient.h"
#include "sdk/ads/RewardedAd.h"
#include "sdk/ads/WindowAdOverlay.h"

#include <gtest/gtest.h>

using namespace sdk::ads;

namespace {

// Drives a rewarded ad through its windowed overlay by clicking the panel's button in place of a
// player. The constructor brings the ad on screen: overlay installed, client initialised, handlers
// attached, ad loaded and shown, with frames run between the steps because initialising and
// loading take time. The tests then let the countdown run for a while, click, and compare the
// recorded order of callbacks.
class Overlay : public ::testing::Test {
protected:
    Overlay() {
        AdScreen::SetOverlay(std::make_unique<WindowAdOverlay>());
        MediationClient::Initialize(nullptr);
        env.Seconds(0.2);
        ad = RewardedAd::Create("pub-1/1");
        ad->OnUserEarnedReward += [this](const Reward&) { events.push_back("reward"); };
        ad->OnAdClosed += [this] { events.push_back("closed"); };
        ad->LoadAd(AdRequest::Builder().Build());
        // Loading takes 0.2 s under the quick settings, so 0.3 s leaves the ad ready before Show.
        env.Seconds(0.3);
        ad->Show();
        env.Frames(1);
    }
    engine::Button* CloseButton() {
        auto* o = engine::Find("Ad Overlay/Panel/Close");
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    // Valid only while the overlay exists, because the lookup is dereferenced without a null test.
    std::string Countdown() {
        return engine::Find("Ad Overlay/Panel/Countdown")->GetComponent<engine::Text>()->text;
    }

    sdktest::Env env;
    std::shared_ptr<RewardedAd> ad;
    std::vector<std::string> events;
};

// About half of the 1 s ad remains here, and the countdown shows that as a whole second.
TEST_F(Overlay, ClosingBeforeTheCountdownEndsPaysNothing) {
    env.Seconds(0.5);
    EXPECT_EQ(Countdown(), "Reward in 1 s");
    ASSERT_NE(CloseButton(), nullptr);
    EXPECT_TRUE(CloseButton()->SimulateClick());
    env.Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
    EXPECT_EQ(engine::Find("Ad Overlay"), nullptr);
}

TEST_F(Overlay, TheAdWaitsForThePlayerAndPaysOnceWatchedToItsEnd) {
    env.Seconds(3); // longer than the ad: nothing closes by itself
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Countdown(), "Reward earned - close the ad");
    // No frame runs after the click, so both callbacks must fire inside it, the reward first.
    CloseButton()->SimulateClick();
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
}

} // namespace
