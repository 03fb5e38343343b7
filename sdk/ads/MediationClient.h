#pragma once
// The ad-mediation client: initialise once, then create banner, interstitial and rewarded ad objects
// (BannerView.h, InterstitialAd.h, RewardedAd.h). Callbacks come on the main thread.
#include <functional>
#include <map>
#include <string>

namespace sdk::ads {

struct InitializationStatus {
    bool complete = true;
    std::map<std::string, std::string> adapters; // adapter name -> state
};

class MediationClient {
public:
    // Reports completion after the configured delay (ads.initDelay).
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    static bool IsInitialized();
    // iOS: pause the app while a full-screen ad is on screen.
    static void SetiOSAppPauseOnBackground(bool pause);
};

} // namespace sdk::ads
