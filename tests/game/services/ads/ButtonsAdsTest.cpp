// The ad buttons: links, and the messages they send to the ads manager object.
#include "AdsFixture.h"

#include "engine/platform/OpenUrl.h"
#include "game/services/ads/Buttons_Ads.h"

using namespace adstest;
using services::Buttons_Ads;

namespace {

// Receives the messages on the object tagged "velto" and notes when they came.
struct MessageLog : engine::Component {
    std::vector<std::pair<std::string, float>> got;
    // Stamps each message with the game clock, so a test can measure the delay between enabling
    // the button and the message arriving.
    void Note(const char* what) { got.emplace_back(what, engine::Time::time()); }
    static void Register(engine::TypeBuilder<MessageLog>& t) {
        t.op("ShowVideoAdsAchievement", std::function<void(MessageLog&, const engine::Value&)>(
                                            [](MessageLog& m, const engine::Value&) { m.Note("video"); }))
            .op("CacheInterstitialNew", std::function<void(MessageLog&, const engine::Value&)>(
                                            [](MessageLog& m, const engine::Value&) { m.Note("cache"); }))
            .op("ShowAdsMainMenu", std::function<void(MessageLog&, const engine::Value&)>(
                                       [](MessageLog& m, const engine::Value&) { m.Note("menu"); }));
    }
};

class ButtonsAds : public AdsTest {
protected:
    // The handler type is registered before the object tagged "velto" gets its component. The
    // button starts inactive, so a test can set the flags on the component first; activating the
    // holder afterwards is what sets off the messages.
    ButtonsAds() {
        engine::RegisterType<MessageLog>("MessageLog");
        auto* velto = engine::CreateObject("velto");
        velto->tag = "velto";
        messages = velto->AddComponent<MessageLog>();
        holder = engine::CreateObject("button");
        holder->SetActive(false);
        buttons = holder->AddComponent<Buttons_Ads>();
    }
    // Not owned here: the object tagged "velto" holds the component, and the pointer is stale once
    // a test destroys that object.
    MessageLog* messages = nullptr;
    engine::Object* holder = nullptr;
    Buttons_Ads* buttons = nullptr;
};

TEST_F(ButtonsAds, WithoutTheInterstitialFlagTheCacheMessageGoesAtOnce) {
    // Set while the holder is still inactive, because the enable on the next line is when the flag
    // is acted on.
    buttons->videoAds_ = true;
    holder->SetActive(true);
    ASSERT_EQ(messages->got.size(), 2u);
    EXPECT_EQ(messages->got[0].first, "video");
    EXPECT_EQ(messages->got[1].first, "cache");
}

TEST_F(ButtonsAds, WithTheInterstitialFlagTheMenuMessageGoesAboutOneSecondAfterEveryEnable) {
    buttons->interstitial_ = true;
    for (int round = 0; round < 2; ++round) {
        messages->got.clear();
        // Moves the clock on before each enable, so the second round proves that the delay
        // restarts from the new enable time.
        env.Frames(3);
        float enabledAt = engine::Time::time();
        holder->SetActive(true);
        // The two waits bracket the delay: nothing after 0.9 s, exactly one message after 1.1 s.
        env.Seconds(0.9);
        EXPECT_TRUE(messages->got.empty());
        env.Seconds(0.2);
        ASSERT_EQ(messages->got.size(), 1u) << "round " << round;
        EXPECT_EQ(messages->got[0].first, "menu");
        EXPECT_NEAR(messages->got[0].second - enabledAt, 1.0, 0.03);
        holder->SetActive(false);
    }
}

TEST_F(ButtonsAds, NoObjectTaggedVeltoMeansNothingIsSent) {
    engine::Destroy(&messages->object());
    // Gives the destruction a frame to take effect before the button looks for its target.
    env.Frames(1);
    holder->SetActive(true);
    buttons->ShowVideoAds();
    buttons->Gameover();
    // Looks for the complaint about a message without a receiver; its absence shows that the send
    // was left out, not merely lost.
    EXPECT_FALSE(env.log().ContainsPart("has no receiver"));
}

TEST_F(ButtonsAds, TheLinksComeFromTheBuildSettings) {
    auto opener = std::make_unique<engine::RecordingUrlOpener>();
    // The move hands ownership to the engine, so this raw pointer is only good until the opener is
    // replaced at the end of the test. The list has to be compared before that.
    auto* recorded = opener.get();
    engine::SetUrlOpener(std::move(opener));
    buttons->RateGame();
    buttons->MoreGames();
    buttons->MarloLike();
    buttons->PrivacyPolicy();
    EXPECT_EQ(recorded->opened,
              (std::vector<std::string>{"market://details?id=com.example.rated",
                                        "https://play.google.com/store/apps/developer?id=Example",
                                        "https://social.example.com/page", "https://example.com/privacy"}));
    engine::SetUrlOpener(nullptr);
}

} // namespace
