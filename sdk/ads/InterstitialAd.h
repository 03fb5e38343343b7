/*
 * Opens AdBase's protected load and destroy steps to the game and turns its Raise hooks into
 * public events. RaiseFailedToShow is not overridden, so a refused Show appears only in the log
 * and callers should check IsLoaded first.
 */
#pragma once
// A full-screen ad between screens. Create, subscribe, load; show once it is loaded; destroy.
#include "sdk/ads/AdBase.h"
#include "sdk/core/Event.h"

namespace sdk::ads {

class InterstitialAd : public AdBase {
public:
    // The constructor is private so that every instance starts in a shared_ptr, which StartLoad
    // and Show need for shared_from_this.
    static std::shared_ptr<InterstitialAd> Create(std::string unitId);

    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request) { StartLoad(request); }
    bool IsLoaded() const { return phase() == Phase::Loaded; }
    void Show();
    void Destroy() { MarkDestroyed(); }

private:
    explicit InterstitialAd(std::string unitId) : AdBase(AdFormat::Interstitial, std::move(unitId)) {}
    void RaiseLoaded() override { OnAdLoaded.Raise(); }
    void RaiseFailedToLoad(const std::string& message) override { OnAdFailedToLoad.Raise(message); }
    void RaiseOpening() override { OnAdOpening.Raise(); }
    void RaiseClosed() override { OnAdClosed.Raise(); }
    void RaiseLeavingApplication() override { OnAdLeavingApplication.Raise(); }
};

} // namespace sdk::ads
