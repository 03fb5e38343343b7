// Completed rewarded ads pay the stored reward through the screen that owns it.
#include "AdsFixture.h"

#include "sdk/ads/AdScreen.h"

using namespace adstest;
using services::AdRewardManager;
using services::AdsManager;
using RewardType = AdRewardManager::RewardType;

namespace {

class RewardRouting : public AdsTest {
protected:
    PayoutScreen* Screen() { return engine::CreateObject("screen")->AddComponent<PayoutScreen>(); }

    // Asks for a rewarded ad the way every screen does, then lets it play out.
    void AskAndWatch(RewardType reward, double seconds = 1.2) {
        AdRewardManager::RM->rewardType = reward;
        AdsManager::instance->ShowRewardedVideo();
        env.Seconds(seconds);
    }
    // The reload check replaces a shown ad within 5 s.
    void Reload() { env.Seconds(5.3); }
};

TEST_F(RewardRouting, ACompletedAdPaysExactlyOnceAndTheRewardTypeStays) {
    StartAndLoad();
    auto* menu = Screen();
    menu->RegisterAsMenu();
    AskAndWatch(RewardType::GemReward);
    EXPECT_EQ(menu->menuPaid, 1);
    EXPECT_TRUE(env.log().Contains("HandleRewardedAdRewarded event received for 1 coins"));
    EXPECT_TRUE(env.log().Contains("HandleRewardedAdClosed event received"));
    EXPECT_FALSE(controller->earnedReward);
    Reload();
    AdsManager::instance->ShowRewardedVideo(); // no new reward stored: the old one pays again
    env.Seconds(1.2);
    EXPECT_EQ(menu->menuPaid, 2);
    EXPECT_EQ(AdRewardManager::RM->rewardType, RewardType::GemReward);
}

TEST_F(RewardRouting, AnAdClosedBeforeItsEndPaysNothingEvenAfterAPaidOne) {
    StartAndLoad();
    auto* menu = Screen();
    menu->RegisterAsMenu();
    AskAndWatch(RewardType::GemReward);
    ASSERT_EQ(menu->menuPaid, 1);
    Reload();
    AdsManager::instance->ShowRewardedVideo();
    env.Seconds(0.5);
    sdk::ads::AdScreen::Close();
    env.Seconds(1);
    EXPECT_EQ(menu->menuPaid, 1);
    EXPECT_EQ(env.log().Count("HandleRewardedAdClosed event received"), 2);
}

struct RouteCase {
    RewardType reward;
    int canvasPaid, menuPaid;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << services::RewardTypeName(c.reward);
}

class Route : public RewardRouting, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Route, GoesToTheScreenThatPaysIt) {
    StartAndLoad();
    auto* canvas = Screen();
    canvas->RegisterAsCanvas();
    auto* menu = Screen();
    menu->RegisterAsMenu();
    AskAndWatch(GetParam().reward);
    EXPECT_EQ(int(canvas->canvasPaid.size()), GetParam().canvasPaid);
    if (!canvas->canvasPaid.empty()) {
        EXPECT_EQ(canvas->canvasPaid[0], GetParam().reward);
    }
    EXPECT_EQ(menu->menuPaid, GetParam().menuPaid);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Route,
    ::testing::Values(RouteCase{RewardType::None, 0, 0}, RouteCase{RewardType::Revive, 0, 0},
                      RouteCase{RewardType::SkipCheckpoint, 1, 0}, RouteCase{RewardType::Reward2x, 1, 0},
                      RouteCase{RewardType::CoinReward, 0, 1}, RouteCase{RewardType::GemReward, 0, 1}));

TEST_F(RewardRouting, AMissingPayoutScreenIsLoggedAndPaysNothing) {
    StartAndLoad();
    AskAndWatch(RewardType::SkipCheckpoint);
    EXPECT_TRUE(env.log().Contains(
        "Reward SkipCheckpoint not paid: the gameplay screen (CanvasManager_) is missing"));
    {
        auto* menu = Screen();
        menu->RegisterAsMenu();
        engine::Destroy(&menu->object());
        env.Frames(1);
    }
    Reload();
    AskAndWatch(RewardType::GemReward);
    EXPECT_TRUE(env.log().Contains("Reward GemReward not paid: the main menu (MainMenu) is missing"));
}

TEST_F(RewardRouting, ANewerScreenReplacesTheOlder) {
    StartAndLoad();
    auto* older = Screen();
    older->RegisterAsCanvas();
    auto* newer = Screen();
    newer->RegisterAsCanvas();
    AskAndWatch(RewardType::Reward2x);
    EXPECT_TRUE(older->canvasPaid.empty());
    EXPECT_EQ(newer->canvasPaid.size(), 1u);
}

// A request with nothing to show leaves nothing behind: the next ad that completes (one shown
// without a reward stored) must not pay the reward asked for before.
TEST_F(RewardRouting, ARewardedRequestWhileNothingIsLoadedShowsNothingAndLeavesNoRewardPending) {
    StartAds();
    auto* menu = Screen();
    menu->RegisterAsMenu();
    AskAndWatch(RewardType::GemReward, 0.5); // the client is not even initialised yet
    EXPECT_EQ(menu->menuPaid, 0);
    EXPECT_TRUE(env.Events("rewarded.show").empty());
    EXPECT_EQ(AdRewardManager::RM->rewardType, RewardType::None);
    env.Seconds(5.5);
    ASSERT_TRUE(AdsManager::instance->HasRewardedVideo());
    AdsManager::instance->ShowRewardedVideo();
    env.Seconds(1.2);
    EXPECT_EQ(env.Events("rewarded.show").size(), 1u);
    EXPECT_EQ(menu->menuPaid, 0) << "the dropped request is not paid by a later ad";
}

// An ad that fails to show, or is closed before its end, takes its pending reward with it.
class FailedRewardedAd : public RewardRouting, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedRewardedAd, ClearsItsPendingReward) {
    bool failShow = GetParam();
    auto config = sdktest::FastConfig();
    config.ads.failShow = failShow;
    config.ads.closeEarlyAfter = failShow ? -1 : 0.5;
    sdk::Runtime::Get().Configure(config);
    StartAndLoad();
    auto* screen = Screen();
    screen->RegisterAsCanvas();
    AskAndWatch(RewardType::SkipCheckpoint);
    EXPECT_TRUE(screen->canvasPaid.empty());
    EXPECT_EQ(AdRewardManager::RM->rewardType, RewardType::None);
    EXPECT_TRUE(env.log().ContainsPart(failShow ? "HandleRewardedAdFailedToShow event received"
                                                : "HandleRewardedAdClosed event received"));
}

INSTANTIATE_TEST_SUITE_P(FailsToShowOrClosesEarly, FailedRewardedAd, ::testing::Bool());

TEST_F(RewardRouting, RewardManangerFalseAndFaildRewardForgetTheReward) {
    StartAds();
    auto& router = *AdRewardManager::RM;
    router.rewardType = RewardType::GemReward;
    router.RewardMananger(false);
    EXPECT_EQ(router.rewardType, RewardType::None);
    router.rewardType = RewardType::Reward2x;
    router.FaildReward();
    EXPECT_EQ(router.rewardType, RewardType::None);
}

TEST_F(RewardRouting, AnAdLongerThanTheReloadCheckPaysAndIsReplacedOnlyOnceClosed) {
    auto config = sdktest::FastConfig();
    config.ads.showSeconds = 8; // longer than the reload check
    sdk::Runtime::Get().Configure(config);
    StartAndLoad();
    auto* menu = Screen();
    menu->RegisterAsMenu();
    // The game is paused under the ad, so its reload check does not run meanwhile.
    AskAndWatch(RewardType::GemReward, 8.5);
    EXPECT_EQ(env.Events("rewarded.create").size(), 1u);
    EXPECT_EQ(menu->menuPaid, 1);
    Reload();
    EXPECT_EQ(env.Events("rewarded.create").size(), 2u);
}

} // namespace
