#pragma once
// A banner at a fixed screen position. Create, subscribe, load; it stays until destroyed.
#include "sdk/ads/AdBase.h"
#include "sdk/core/Event.h"

namespace sdk::ads {

struct AdSize {
    int width = 320, height = 50;
    static AdSize Banner() { return {320, 50}; } // the client's standard banner
};

enum class AdPosition { Top, Bottom };

class BannerView : public AdBase {
public:
    static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);

    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request) { StartLoad(request); }
    void Destroy() { MarkDestroyed(); }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // The player taps the banner: it opens, leaves the application and closes again.
    void Click();

private:
    BannerView(std::string unitId, AdSize size, AdPosition position)
        : AdBase(AdFormat::Banner, std::move(unitId)), size_(size), position_(position) {}
    void RaiseLoaded() override { OnAdLoaded.Raise(); }
    void RaiseFailedToLoad(const std::string& message) override { OnAdFailedToLoad.Raise(message); }

    AdSize size_;
    AdPosition position_;
};

} // namespace sdk::ads
