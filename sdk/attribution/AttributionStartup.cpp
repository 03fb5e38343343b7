/*
 * Passes the component's settings to the attribution client and starts it with the owning object
 * as its argument. The four callbacks write the text they are given to the log and keep no state.
 * Register publishes the fields and callbacks under string names.
 */
#include "sdk/attribution/AttributionStartup.h"

#include "engine/core/Log.h"
#include "sdk/attribution/AttributionClient.h"
#include "sdk/core/Runtime.h"

namespace sdk::attribution {

void AttributionStartup::Start() {
    Attribution::SetIsDebug(isDebug);
    // A key set on the component wins. The runtime is touched only when that key is empty, and is
    // created then if this engine has none yet; appId has no such fallback.
    Attribution::Init(devKey.empty() ? sdk::Runtime::Get().config().attribution.devKey : devKey, appId);
    Attribution::Start(&object());
}

void AttributionStartup::onConversionDataSuccess(std::string conversionData) {
    engine::Log::Info("Attribution conversion data: " + engine::EscapeForLog(conversionData));
}

void AttributionStartup::onConversionDataFail(std::string error) {
    engine::Log::Info("Attribution conversion data failed: " + engine::EscapeForLog(error));
}

void AttributionStartup::onAppOpenAttribution(std::string attributionData) {
    engine::Log::Info("Attribution app-open data: " + engine::EscapeForLog(attributionData));
}

void AttributionStartup::onAppOpenAttributionFailure(std::string error) {
    engine::Log::Info("Attribution app-open data failed: " + engine::EscapeForLog(error));
}

void AttributionStartup::Register(engine::TypeBuilder<AttributionStartup>& t) {
    // These strings are separate from the C++ names, so renaming a member leaves its registered
    // name unchanged.
    t.field("devKey", &AttributionStartup::devKey)
        .field("appId", &AttributionStartup::appId)
        .field("isDebug", &AttributionStartup::isDebug)
        .op("onConversionDataSuccess", &AttributionStartup::onConversionDataSuccess)
        .op("onConversionDataFail", &AttributionStartup::onConversionDataFail)
        .op("onAppOpenAttribution", &AttributionStartup::onAppOpenAttribution)
        .op("onAppOpenAttributionFailure", &AttributionStartup::onAppOpenAttributionFailure);
}

} // namespace sdk::attribution
