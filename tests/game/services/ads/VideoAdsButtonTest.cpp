// The rewarded-video button follows the rewarded ad's readiness.
#include "AdsFixture.h"

#include "game/services/ads/VideoAdsButton.h"

using namespace adstest;
using services::VideoAdsButton;

namespace {

class VideoButton : public AdsTest {
protected:
    VideoButton() {
        holder = engine::CreateObject("video button");
        holder->SetActive(false);
        button = holder->AddComponent<engine::Button>();
        video = holder->AddComponent<VideoAdsButton>();
        video->adsButton = button;
    }
    engine::Object* holder = nullptr;
    engine::Button* button = nullptr;
    VideoAdsButton* video = nullptr;
};

TEST_F(VideoButton, BecomesClickableWithinATenthOfASecondOfTheAdLoading) {
    StartAds();
    holder->SetActive(true);
    env.Seconds(1);
    EXPECT_FALSE(button->interactable) << "no rewarded ad yet";
    // The first reload check is 5 s after the client (0.1 s) initialised; the load takes 0.2 s.
    while (!controller->HasSRewardedVideo())
        env.Frames(1);
    env.Seconds(0.1);
    EXPECT_TRUE(button->interactable);
    services::AdsManager::instance->ShowRewardedVideo();
    env.Seconds(1 + 0.12); // the game, and the button's poll, stand still while the ad is shown
    EXPECT_FALSE(button->interactable) << "a shown ad is no longer loaded";
}

// A popup that opens while nothing is loaded offers no press, not even in its first frame.
TEST_F(VideoButton, IsNotClickableFromTheFrameItIsShownWhileNoAdIsLoaded) {
    StartAndLoad();
    ASSERT_TRUE(controller->HasSRewardedVideo());
    services::AdsManager::instance->ShowRewardedVideo();
    env.Seconds(1.2); // watched to the end; the next one loads only at the next reload check
    ASSERT_FALSE(controller->HasSRewardedVideo());
    button->interactable = true;
    holder->SetActive(true);
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(button->SimulateClick());
}

TEST_F(VideoButton, WithoutAFacadeItLogsAndLeavesTheButtonAlone) {
    button->interactable = true;
    holder->SetActive(true);
    env.Seconds(0.25);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(env.log().Count("Ads Manager Is Null"), 2);
}

TEST_F(VideoButton, StopsPollingWhenDisabled) {
    holder->SetActive(true);
    env.Seconds(0.25);
    video->SetEnabled(false);
    EXPECT_FALSE(video->IsInvoking());
    env.Seconds(0.5);
    EXPECT_EQ(env.log().Count("Ads Manager Is Null"), 2);
    video->SetEnabled(true);
    env.Seconds(0.11);
    EXPECT_EQ(env.log().Count("Ads Manager Is Null"), 3);
}

} // namespace
