/*
 * Holds the access point to the shared ad state and completes initialisation through the
 * scheduler. Until that callback has run, loads fail with a "not initialised" message.
 */
#include "sdk/ads/MediationClient.h"

#include "sdk/ads/AdsState.h"
#include "sdk/core/Runtime.h"

namespace sdk::ads {

AdsState& Ads() {
    return State<AdsState>();
}

void MediationClient::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    auto& runtime = Runtime::Get();
    runtime.log().Write("ads", "initialize");
    runtime.scheduler().After(runtime.config().ads.initDelay, [onComplete = std::move(onComplete)] {
        // Set before onComplete is called, so the callback can start loading ads straight away.
        Ads().initialized = true;
        InitializationStatus status;
        status.adapters = {
            {"adapter1", "ready"}, {"adapter2", "ready"}, {"adapter3", "ready"}, {"adapter4", "ready"}};
        Runtime::Get().log().Write("ads", "initialized");
        // An empty callback is allowed; initialisation still completes.
        if (onComplete) onComplete(status);
    });
}

bool MediationClient::IsInitialized() {
    return Ads().initialized;
}

void MediationClient::SetiOSAppPauseOnBackground(bool pause) {
    Runtime::Get().log().Write("ads", "set_ios_app_pause_on_background", {{"value", pause}});
}

} // namespace sdk::ads
