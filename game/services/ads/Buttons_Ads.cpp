/*
 * Opens outside links for buttons and turns the enabling of its object into messages for the ads
 * manager. OnEnable reads the two flags: one sends the video message, the other chooses between a
 * delayed main menu ad and an immediate cache request. The messages go out through SendToAds,
 * which finds the receiver by tag.
 */
#include "game/services/ads/Buttons_Ads.h"

#include "engine/core/Engine.h"
#include "engine/platform/OpenUrl.h"
#include "game/common/Constant.h"
#include "game/common/Tags.h"

namespace services {

void Buttons_Ads::OnEnable() {
    time_ = 0;
    adsshow = false;
    if (videoAds_) ShowVideoAds();
    // The two flags are independent, so one enable can send the video message and also take either
    // branch here.
    if (interstitial_)
        StartRoutine(DelayAds_(1.0f));
    else
        CasheAds();
}

engine::Routine Buttons_Ads::DelayAds_(float t) {
    // The count runs from the starting value up to 2, so the argument 1 gives a wait of about one
    // second. Example: with frames of 0.25 s, t passes 1.25, 1.5 and 1.75 and reaches 2 on the
    // fourth pass.
    while (t < 2) {
        t += engine::Time::deltaTime();
        co_await engine::EndOfFrame{};
    }
    Gameover();
}

void Buttons_Ads::RateGame() {
    engine::OpenURL(game::Constant::m_RateLink());
}
void Buttons_Ads::MoreGames() {
    engine::OpenURL(game::Constant::m_MoreGames());
}
void Buttons_Ads::MarloLike() {
    engine::OpenURL(game::Constant::m_MarloLike());
}
void Buttons_Ads::PrivacyPolicy() {
    engine::OpenURL(game::Constant::m_PrivacyPolicy());
}

void Buttons_Ads::SendToAds(std::string_view message) {
    // Looked up for each message; with no tagged object the message is dropped.
    if (auto* ads = engine::FindWithTag(game::tags::AdsManager)) ads->SendMessage(message);
}

void Buttons_Ads::ShowVideoAds() {
    SendToAds("ShowVideoAdsAchievement");
}
void Buttons_Ads::CasheAds() {
    SendToAds("CacheInterstitialNew");
}
void Buttons_Ads::Gameover() {
    SendToAds("ShowAdsMainMenu");
}

void Buttons_Ads::Register(engine::TypeBuilder<Buttons_Ads>& t) {
    using T = Buttons_Ads;
    t.field("videoAds_", &T::videoAds_)
        .field("interstitial_", &T::interstitial_)
        .field("adsshow", &T::adsshow)
        .field("time_", &T::time_)
        .op("RateGame", &T::RateGame)
        .op("MoreGames", &T::MoreGames)
        .op("MarloLike", &T::MarloLike)
        .op("PrivacyPolicy", &T::PrivacyPolicy)
        .op("ShowVideoAds", &T::ShowVideoAds)
        .op("CasheAds", &T::CasheAds)
        .op("Gameover", &T::Gameover);
}

} // namespace services
