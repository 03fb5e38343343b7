/*
 * Drives ads from stored settings through a chain of steps: Awake passes on consent, Start reads
 * the unit ids and initialises the client, and the client's callback sets the flag that lets
 * Update run. From then on a countdown in Update replaces any interstitial or rewarded ad that is
 * not loaded. Each ad gets its event handlers before its load begins. A reward takes two events:
 * earning sets earnedReward, and closing spends it by paying through AdRewardManager. Unit ids are
 * read only in Start, so they must be in the preferences by then.
 */
#include "game/services/ads/TavrelMediationScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/common/Constant.h"
#include "game/common/StoredKeys.h"
#include "game/services/ads/AdRewardManager.h"
#include "sdk/ads/MediationAdapters.h"
#include "sdk/ads/MediationClient.h"

#include <cctype>

namespace services {

using engine::Log;
using game::Constant;
namespace ads = sdk::ads;

namespace {
// Accepts upper- and lower-case digits; an empty string fails on its length.
bool IsTestDeviceId(const std::string& id) {
    if (id.size() != 32) return false;
    // The character is taken as unsigned because std::isxdigit is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (unsigned char c : id)
        if (!std::isxdigit(c)) return false;
    return true;
}
} // namespace

void TavrelMediationScript::Awake() {
    // Keeps the loaded ads, the countdown and an earned but unpaid reward alive across scene
    // changes.
    engine::DontDestroyOnLoad(&object());
    // The preference works as a one-time switch: 1 means consent still has to be forwarded, and
    // writing 2 afterwards makes later launches skip this block. With any other value nothing is
    // sent to the adapters from here.
    if (game::ReadPref(game::keys::ConsentPopUp) == 1) {
        Consent(true);
        game::WritePref(game::keys::ConsentPopUp, 2);
    }
}

void TavrelMediationScript::Start() {
    // Ids and test devices come before Initialize because the callback opens the way for Update,
    // whose requests use both.
    ReadUnitIds();
    ReadTestDevices();
    ads::MediationClient::Initialize(
        sdk::Guarded(*this, [this](const ads::InitializationStatus&) { isVeltoInitialize = true; }));
    ads::MediationClient::SetiOSAppPauseOnBackground(true);
    ads::Adapter2::Initialize();
}

void TavrelMediationScript::ReadUnitIds() {
    android_Banner = game::ReadPref(game::keys::AndroidBanner);
    ios_Banner = game::ReadPref(game::keys::IosBanner);
    andriod_Interstitial = game::ReadPref(game::keys::AndroidInterstitial);
    ios_Interstitial = game::ReadPref(game::keys::IosInterstitial);
    andriod_Rewarded = game::ReadPref(game::keys::AndroidRewarded);
    ios_Rewarded = game::ReadPref(game::keys::IosRewarded);
}

void TavrelMediationScript::ReadTestDevices() {
    testDeviceIds_ = Constant::SettingList("adTestDeviceIds");
    // A malformed id is only reported; it stays in the list and CreateAdRequest still adds it.
    for (auto& id : testDeviceIds_)
        if (!IsTestDeviceId(id))
            Log::Warningf("build settings: adTestDeviceIds: \"{}\" is not 32 hexadecimal digits", id);
}

void TavrelMediationScript::Update() {
    // The countdown stands still until the client is ready, so with the default delayValue the
    // first check comes about 5 s after initialisation, not after launch.
    if (!isVeltoInitialize) return;
    delayValue -= engine::Time::deltaTime();
    // The countdown restarts from the full interval and drops any overshoot: 0.01 s left minus a
    // 0.03 s frame gives -0.02, the check runs, and the value goes back to 5.
    if (delayValue < 0) {
        LoadRewardedVideo_();
        delayValue = kReloadInterval;
    }
}

// The two kinds are judged separately, so a loaded interstitial is left alone while the rewarded
// ad is replaced. Banners are not part of this check.
void TavrelMediationScript::LoadRewardedVideo_() {
    if (!rewardedAd || !rewardedAd->IsLoaded()) CreateAndLoadRewardedAd();
    if (!interstitial || !interstitial->IsLoaded()) RequestInterstitial();
}

bool TavrelMediationScript::HasSRewardedVideo() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

bool TavrelMediationScript::InterstitialLoaded() const {
    return interstitial && interstitial->IsLoaded();
}

// ---- requests ----

ads::AdRequest TavrelMediationScript::CreateAdRequest() const {
    ads::AdRequest::Builder builder;
    builder.AddTestDevice(ads::AdRequest::kTestDeviceSimulator);
    // The configured devices come on top of the simulator entry, so an empty list still gives a
    // valid request.
    for (auto& id : testDeviceIds_)
        builder.AddTestDevice(id);
    return builder.AddKeyword("game")
        .SetGender(ads::Gender::Male)
        .SetBirthday({1985, 1, 1})
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .Build();
}

void TavrelMediationScript::CreateAndLoadRewardedAd() {
    // Without an id the current rewardedAd stays as it is.
    if (andriod_Rewarded.empty()) return;
    rewardedAd = ads::RewardedAd::Create(andriod_Rewarded); // the previous one is dropped, not destroyed
    // Handlers are attached before LoadAd so that no load or failure event can arrive unheard.
    SubscribeRewarded(*rewardedAd);
    rewardedAd->LoadAd(CreateAdRequest());
}

void TavrelMediationScript::RequestInterstitial() {
    // The old interstitial is released before its pointer is overwritten, since nothing here could
    // reach it afterwards.
    if (interstitial) interstitial->Destroy();
    interstitial = ads::InterstitialAd::Create(andriod_Interstitial);
    SubscribeInterstitial(*interstitial);
    interstitial->LoadAd(CreateAdRequest());
    Log::Info("Insterstitial Loaded : " + interstitial->ToString());
}

void TavrelMediationScript::RequestBanner() {
    if (android_Banner.empty()) return;
    // Replaces the banner rather than adding a second one at the same bottom position.
    if (bannerView) bannerView->Destroy();
    bannerView = ads::BannerView::Create(android_Banner, ads::AdSize::Banner(), ads::AdPosition::Bottom);
    SubscribeBanner(*bannerView);
    bannerView->LoadAd(CreateAdRequest());
}

// ---- showing ----

void TavrelMediationScript::ShowInterstitial() {
    // Empty until the first request. An ad that exists but is not loaded is only logged; fetching
    // a new one is left to the countdown in Update.
    if (!interstitial) return;
    Log::Info("Checking whether the interstitial is ready");
    if (!interstitial->IsLoaded()) {
        Log::Info("Interstitial is not ready yet");
        return;
    }
    Log::Info("Interstitial is ready, showing it");
    interstitial->Show();
}

void TavrelMediationScript::ShowRewardedAd() {
    if (!rewardedAd) return;
    if (rewardedAd->IsLoaded())
        rewardedAd->Show();
    else
        Log::Info("Rewarded ad is not ready yet");
}

// Prefers the rewarded ad and falls back to the interstitial; when neither is loaded, nothing is
// shown. A rewarded ad shown this way pays through the same close handler as any other.
void TavrelMediationScript::ShowFreeModeAd() {
    if (HasSRewardedVideo())
        ShowRewardedAd();
    else
        ShowInterstitial();
}

// ---- consent ----

void TavrelMediationScript::Consent(bool value) {
    ads::Adapter1::SetConsent(value);
    ads::Adapter2::SetHasUserConsent(value);
    ads::Adapter3::SetConsent(value);
    // This adapter takes text instead of a bool: true becomes "true" and "1", false becomes
    // "false" and "0".
    ads::Adapter4::SetConsent(
        {{"gdpr_consent_available", value ? "true" : "false"}, {"gdpr", value ? "1" : "0"}});
}

void TavrelMediationScript::RestrictAge(bool value) {
    ads::Adapter2::SetIsAgeRestrictedUser(value);
}

// ---- ad events ----

namespace {
// The handler keeps the pointer, not a copy of the text, so line must outlive the subscription.
// String literals, as passed below, do.
template <class Owner> auto Says(const Owner& owner, const char* line) {
    return sdk::Guarded(owner, [line] { Log::Info(line); });
}
template <class Owner> auto SaysWithMessage(const Owner& owner, const char* line) {
    return sdk::Guarded(owner, [line](const std::string& message) {
        Log::Info(std::string(line) + engine::EscapeForLog(message));
    });
}
} // namespace

void TavrelMediationScript::SubscribeBanner(ads::BannerView& ad) {
    ad.OnAdLoaded += Says(*this, "HandleAdLoaded event received");
    ad.OnAdFailedToLoad += SaysWithMessage(*this, "HandleFailedToReceiveAd event received with message: ");
    ad.OnAdOpening += Says(*this, "HandleAdOpened event received");
    ad.OnAdClosed += Says(*this, "HandleAdClosed event received");
    ad.OnAdLeavingApplication += Says(*this, "HandleAdLeftApplication event received");
}

void TavrelMediationScript::SubscribeInterstitial(ads::InterstitialAd& ad) {
    ad.OnAdLoaded += Says(*this, "HandleInterstitialLoaded event received");
    ad.OnAdFailedToLoad +=
        SaysWithMessage(*this, "HandleInterstitialFailedToLoad event received with message: ");
    ad.OnAdOpening += Says(*this, "HandleInterstitialOpened event received");
    ad.OnAdClosed += Says(*this, "HandleInterstitialClosed event received");
    ad.OnAdLeavingApplication += Says(*this, "HandleInterstitialLeftApplication event received");
}

void TavrelMediationScript::SubscribeRewarded(ads::RewardedAd& ad) {
    ad.OnAdLoaded += Says(*this, "HandleRewardedAdLoaded event received");
    ad.OnAdFailedToLoad +=
        SaysWithMessage(*this, "HandleRewardedAdFailedToLoad event received with message: ");
    ad.OnAdOpening += Says(*this, "HandleRewardedAdOpening event received");
    ad.OnAdFailedToShow += sdk::Guarded(*this, [this](const std::string& message) {
        Log::Info("HandleRewardedAdFailedToShow event received with message: " +
                  engine::EscapeForLog(message));
        DropPendingReward();
    });
    // Earning only records the fact; the payout waits for OnAdClosed.
    ad.OnUserEarnedReward +=
        sdk::Guarded(*this, [this](const ads::Reward& reward) { CallBackRewardedVideo(reward); });
    ad.OnAdClosed += sdk::Guarded(*this, [this] { HandleRewardedAdClosed(); });
}

// Amount and type are logged and go no further, so they do not affect what the router pays.
void TavrelMediationScript::CallBackRewardedVideo(const ads::Reward& reward) {
    Log::Info(fmt::format("HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type));
    // HandleRewardedAdClosed reads this flag, so the payout depends on this event coming before
    // the close.
    earnedReward = true;
}

void TavrelMediationScript::HandleRewardedAdClosed() {
    Log::Info("HandleRewardedAdClosed event received");
    if (!earnedReward) {
        DropPendingReward(); // closed before the end: this ad's reward is not paid by a later one
        return;
    }
    earnedReward = false; // cleared first: a failing payout must not pay again on the next close
    // With no router the reward is lost, not postponed, because the flag is already cleared.
    if (auto* router = AdRewardManager::RM.get())
        router->RewardMananger(true);
    else
        Log::Warning("Reward not paid: the reward router (AdRewardManager) is missing");
}

// Tells the router to give up the reward it was holding; without a router there is nothing to
// clear, so no warning is logged.
void TavrelMediationScript::DropPendingReward() {
    if (auto* router = AdRewardManager::RM.get()) router->FaildReward();
}

void TavrelMediationScript::Register(engine::TypeBuilder<TavrelMediationScript>& t) {
    using T = TavrelMediationScript;
    // The strings repeat the members' exact spelling, "andriod" included, so renaming a member
    // means deciding about its string too.
    t.field("android_Banner", &T::android_Banner)
        .field("ios_Banner", &T::ios_Banner)
        .field("andriod_Interstitial", &T::andriod_Interstitial)
        .field("ios_Interstitial", &T::ios_Interstitial)
        .field("andriod_Rewarded", &T::andriod_Rewarded)
        .field("ios_Rewarded", &T::ios_Rewarded)
        .field("isVeltoInitialize", &T::isVeltoInitialize)
        .field("delayValue", &T::delayValue)
        .field("earnedReward", &T::earnedReward)
        .op("ShowInterstitial", &T::ShowInterstitial)
        .op("ShowInterstitialAd", &T::ShowInterstitialAd)
        .op("ShowRewardedVideo", &T::ShowRewardedVideo)
        .op("ShowRewardedAd", &T::ShowRewardedAd)
        .op("ShowFreeModeAd", &T::ShowFreeModeAd)
        .op("RequestBanner", &T::RequestBanner)
        .op("RequestInterstitial", &T::RequestInterstitial)
        .op("CreateAndLoadRewardedAd", &T::CreateAndLoadRewardedAd)
        .op("Consent", &T::Consent)
        .op("RestrictAge", &T::RestrictAge);
}

} // namespace services
