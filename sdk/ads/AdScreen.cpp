/*
 * Runs the one full-screen ad that can be on screen, using the state shared through Ads(). Present
 * expects an ad that BeginShow has already moved to Showing; it pauses the game and leaves the
 * ending to the overlay or to a timer. Close, WatchToEnd and the timer all finish in End, which
 * resumes the game and tells the ad.
 */
#include "sdk/ads/AdScreen.h"

#include "engine/core/Engine.h"
#include "sdk/ads/AdBase.h"
#include "sdk/ads/AdsState.h"
#include "sdk/core/Runtime.h"

#include <algorithm>

namespace sdk::ads {
namespace {
constexpr const char* kPauseReason = "full-screen ad";

double Now() {
    return Runtime::Get().scheduler().now();
}
} // namespace

void AdScreen::End(bool watchedToEnd) {
    auto& state = Ads();
    if (!state.showing) return;
    // The shared state is cleared before the ad is told, so a close handler can already show
    // another ad; the local pointer keeps this one alive until then.
    auto ad = std::move(state.showing);
    state.showing.reset();
    ++state.showTicket;
    if (state.overlay) state.overlay->Close();
    // The game comes back before it hears how the ad ended, as an app does when the ad's screen
    // closes over it.
    engine::Engine::Current().SetApplicationPaused(kPauseReason, false);
    ad->EndShow(watchedToEnd);
}

bool AdScreen::IsShowing() {
    return Ads().showing != nullptr;
}

double AdScreen::Remaining() {
    auto& state = Ads();
    if (!state.showing) return 0;
    return std::max(0.0, state.showStarted + state.showLength - Now());
}

void AdScreen::Close() {
    if (!IsShowing()) return;
    End(Remaining() <= 0);
}

void AdScreen::WatchToEnd() {
    End(true);
}

void AdScreen::Click() {
    auto& state = Ads();
    if (!state.showing) return;
    state.showing->Record("clicked");
    state.showing->RaiseLeavingApplication();
}

void AdScreen::SetOverlay(std::unique_ptr<AdOverlay> overlay) {
    Ads().overlay = std::move(overlay);
}

void AdScreen::Present(std::shared_ptr<AdBase> ad) {
    auto& state = Ads();
    auto& runtime = Runtime::Get();
    auto& config = runtime.config().ads;
    state.showing = ad;
    state.showStarted = Now();
    // The ad takes the whole screen: the game is paused underneath until it closes.
    engine::Engine::Current().SetApplicationPaused(kPauseReason, true);
    state.showLength = config.showSeconds;
    uint64_t ticket = ++state.showTicket;
    auto& scheduler = runtime.scheduler();
    // The phase is checked again when this runs, so an ad destroyed in the meantime reports no
    // opening.
    scheduler.After(0, [ad] {
        if (ad->phase() == AdBase::Phase::Showing) ad->RaiseOpening();
    });
    if (state.overlay) {
        state.overlay->Open(ad->ToString(), ad->format() == AdFormat::Rewarded, config.showSeconds);
        return; // the player closes it
    }
    // End raises showTicket, so a timer set under ticket 4 does nothing once the ad was closed by
    // hand, even if another ad is showing.
    auto endIf = [ticket](bool watched) {
        if (Ads().showTicket == ticket) AdScreen::End(watched);
    };
    // With showSeconds 5, closeEarlyAfter 2 ends the ad unwatched after 2 s, while -1 or 5 lets it
    // run to its end.
    if (config.closeEarlyAfter >= 0 && config.closeEarlyAfter < config.showSeconds)
        scheduler.After(config.closeEarlyAfter, [endIf] { endIf(false); });
    else
        scheduler.After(config.showSeconds, [endIf] { endIf(true); });
}

} // namespace sdk::ads
