// In a window a shown ad waits behind a panel until the player closes it.
#include "SdkTestEnv.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/ads/MediationClient.h"
#include "sdk/ads/RewardedAd.h"
#include "sdk/ads/WindowAdOverlay.h"

#include <gtest/gtest.h>

#include <functional>

using namespace sdk::ads;

namespace {

// Shows a rewarded ad through a simulated window overlay and checks when it closes and what it
// pays. The constructor sets up input, overlay and ads client, then calls ShowAd, so a test body
// starts with an ad already on screen. The ad's callbacks append to events, which lets a test
// check the order of reward and closing as well as their presence.
class Overlay : public ::testing::Test {
protected:
    Overlay() {
        engine::Input::Reset();
        env.engine().AddSystem(std::make_unique<engine::InputSystem>());
        AdScreen::SetOverlay(std::make_unique<WindowAdOverlay>());
        MediationClient::Initialize(nullptr);
        env.Seconds(0.2);
        ShowAd();
    }
    void ShowAd() {
        events.clear();
        ad = RewardedAd::Create("pub-1/1");
        ad->OnUserEarnedReward += [this](const Reward&) { events.push_back("reward"); };
        ad->OnAdClosed += [this] { events.push_back("closed"); };
        ad->LoadAd(AdRequest::Builder().Build());
        env.Seconds(0.3);
        // The 0.3 s of frames before this give the load begun by LoadAd time to finish; the frame
        // after it lets the overlay appear.
        ad->Show();
        env.Frames(1);
    }
    engine::Button* CloseButton() {
        auto* o = engine::Find("Ad Overlay/Panel/Close");
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    // Needs the overlay on screen, since the lookup is used unchecked; CloseButton returns null
    // instead.
    std::string Countdown() {
        return engine::Find("Ad Overlay/Panel/Countdown")->GetComponent<engine::Text>()->text;
    }

    // Input state is static, so a simulated press would otherwise reach the next test.
    ~Overlay() override { engine::Input::Reset(); }

    sdktest::Env env;
    std::shared_ptr<RewardedAd> ad;
    std::vector<std::string> events;
};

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
    // The reward is held back too: it is reported on closing, not when the countdown ends.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Countdown(), "Reward earned - close the ad");
    CloseButton()->SimulateClick();
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
}

// A player without a mouse closes the ad with the back key once it has run to its end; a press
// before that is ignored rather than costing the reward.
TEST_F(Overlay, TheBackKeyOrThePadsBOrBackClosesTheAdOnceItHasRun) {
    struct Case {
        const char* name;
        std::function<void(bool)> press;
    };
    const Case cases[] = {
        {"Escape", [](bool down) { engine::Input::SimulateKey("escape", down); }},
        {"the device back key", [](bool down) { engine::Input::SimulateKey("back", down); }},
        {"the pad's B", [](bool down) { engine::Input::SimulateGamepadButton("b", down); }},
        {"the pad's Back", [](bool down) { engine::Input::SimulateGamepadButton("back", down); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the constructor's ad; later ones need a new one, and ShowAd also
        // empties events.
        if (!AdScreen::IsShowing()) ShowAd();
        ASSERT_TRUE(AdScreen::IsShowing());
        // Press and release get a frame each, so the input system sees both changes and the second
        // tap counts as a new press.
        auto tap = [&] {
            c.press(true);
            env.Frames(1);
            c.press(false);
            env.Frames(1);
        };
        tap();
        EXPECT_TRUE(AdScreen::IsShowing()) << "closed before its end";
        env.Seconds(1.5);
        EXPECT_TRUE(events.empty());
        tap();
        EXPECT_FALSE(AdScreen::IsShowing());
        EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
    }
}

} // namespace
