/*
 * Drives one ad from Idle through Loading and Loaded to Showing and back to Idle; Destroyed is
 * final. StartLoad settles the outcome of a load at once, and FinishLoad delivers it later through
 * the scheduler. BeginShow moves a loaded ad to Showing, and AdScreen calls EndShow when it leaves
 * the screen. An ad must be owned by a shared_ptr, because the pending load takes one to keep it
 * alive.
 */
#include "sdk/ads/AdBase.h"

#include "sdk/ads/AdScreen.h"
#include "sdk/ads/AdsState.h"
#include "sdk/core/Runtime.h"

#include <cctype>

namespace sdk::ads {

const char* FormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    default:
        return "rewarded";
    }
}

AdBase::AdBase(AdFormat format, std::string unitId)
    : format_(format), unitId_(std::move(unitId)), id_(Ads().nextAdId++) {}

std::string AdBase::ToString() const {
    // Indexed by the enum's value, so the order must match AdFormat.
    static const char* names[] = {"BannerView", "InterstitialAd", "RewardedAd"};
    return std::string(names[int(format_)]) + "#" + std::to_string(id_);
}

// "pub-1/42" passes; "/42", "pub/", "pub/4a" and "a/1/2" fail, the last because everything after
// the first slash must be a digit.
bool AdBase::IsWellFormedUnitId(std::string_view id) {
    auto slash = id.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == id.size()) return false;
    for (size_t i = 0; i < slash; ++i) {
        unsigned char c = id[i];
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    }
    for (size_t i = slash + 1; i < id.size(); ++i)
        if (!std::isdigit((unsigned char)id[i])) return false;
    return true;
}

void AdBase::Record(std::string_view event, nlohmann::json fields) const {
    fields["format"] = FormatName(format_);
    fields["ad"] = id_;
    Runtime::Get().log().Write("ads", std::string(FormatName(format_)) + "." + std::string(event),
                               std::move(fields));
}

std::string AdBase::LoadFailure() const {
    auto& state = Ads();
    auto& config = Runtime::Get().config().ads;
    if (!state.initialized) return "The ad client is not initialised";
    if (unitId_.empty()) return "Ad unit id is empty";
    if (!IsWellFormedUnitId(unitId_)) return "Malformed ad unit id \"" + unitId_ + "\"";
    if (config.failLoad) return config.failLoadMessage;
    // A full fill rate returns before the generator is touched, so it uses up no draw.
    if (config.fillRate >= 1) return "";
    // Seeded once for all ads, so the same seed and order of loads give the same fills.
    if (!state.seeded) {
        state.rng.seed(config.seed);
        state.seeded = true;
    }
    // The draw lies in [0, 1): with a fill rate of 0.25, a draw of 0.1 fills and 0.6 does not, and
    // a rate of 0 never fills.
    double draw = std::uniform_real_distribution<double>(0, 1)(state.rng);
    return draw < config.fillRate ? "" : "No fill";
}

void AdBase::StartLoad(const AdRequest& request) {
    if (phase_ == Phase::Destroyed) {
        Record("load_ignored", {{"reason", "destroyed"}});
        return;
    }
    if (phase_ == Phase::Showing) {
        Record("load_ignored", {{"reason", "on screen"}});
        return;
    }
    Record("load", {{"unit", unitId_}, {"request", request.ToJson()}});
    phase_ = Phase::Loading;
    // Loading again while a load is pending makes the older one stale: its callback carries ticket
    // 1, finds ticket_ at 2 and returns.
    uint64_t ticket = ++ticket_;
    // Decided now, not after the latency: a load started before initialisation fails even if the
    // client becomes ready meanwhile.
    std::string failure = LoadFailure();
    Runtime::Get().scheduler().After(
        Runtime::Get().config().ads.loadLatency,
        [self = shared_from_this(), ticket, failure] { self->FinishLoad(ticket, failure); });
}

void AdBase::FinishLoad(uint64_t ticket, const std::string& failure) {
    if (ticket != ticket_ || phase_ != Phase::Loading) return; // destroyed or loading again
    if (failure.empty()) {
        phase_ = Phase::Loaded;
        Record("loaded");
        RaiseLoaded();
    } else {
        phase_ = Phase::Idle;
        Record("failed_to_load", {{"message", failure}});
        RaiseFailedToLoad(failure);
    }
}

void AdBase::MarkDestroyed() {
    if (phase_ == Phase::Destroyed) return;
    Record("destroy");
    phase_ = Phase::Destroyed; // a load in flight or an ad on screen reports nothing more
}

bool AdBase::BeginShow() {
    if (phase_ != Phase::Loaded) {
        Record("show_not_ready");
        RaiseFailedToShow("Ad is not ready");
        return false;
    }
    // A refused ad stays Loaded and can be shown later.
    if (AdScreen::IsShowing()) {
        Record("show_refused", {{"reason", "another ad is on screen"}});
        RaiseFailedToShow("Another ad is on screen");
        return false;
    }
    Record("show");
    phase_ = Phase::Showing;
    return true;
}

void AdBase::FailShow(const std::string& message) {
    Record("failed_to_show", {{"message", message}});
    phase_ = Phase::Idle;
    RaiseFailedToShow(message);
}

void AdBase::EndShow(bool watchedToEnd) {
    // An ad destroyed while on screen still reaches this point; its close is logged, but neither
    // reward nor close is raised.
    if (phase_ == Phase::Destroyed) {
        Record("closed", {{"watchedToEnd", watchedToEnd}});
        return;
    }
    phase_ = Phase::Idle; // shown once: it must be loaded again
    // The log keeps the order in which the game hears of it: the reward, then the close.
    RaiseReward(watchedToEnd);
    Record("closed", {{"watchedToEnd", watchedToEnd}});
    RaiseClosed();
}

} // namespace sdk::ads
