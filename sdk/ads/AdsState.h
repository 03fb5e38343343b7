#pragma once
// Per-engine state of the ad stand-in (not part of the client's interface).
#include "sdk/ads/AdScreen.h"

#include <memory>
#include <random>

namespace sdk::ads {

class AdBase;

struct AdsState {
    bool initialized = false;
    int nextAdId = 1;
    std::mt19937 rng;
    bool seeded = false;

    // The full-screen ad on screen, if any.
    std::shared_ptr<AdBase> showing;
    uint64_t showTicket = 0;
    double showStarted = 0;
    double showLength = 0;
    std::unique_ptr<AdOverlay> overlay;
};

AdsState& Ads();

} // namespace sdk::ads
