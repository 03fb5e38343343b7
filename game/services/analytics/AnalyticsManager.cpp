/*
 * Wraps the progression calls of the game-analytics client, which Start initialises. The log
 * functions are static, so callers need no component instance.
 */
#include "game/services/analytics/AnalyticsManager.h"

#include "engine/platform/Platform.h"

namespace services {

using sdk::gameanalytics::GameAnalytics;
using sdk::gameanalytics::ProgressionStatus;

void AnalyticsManager::Start() {
    GameAnalytics::Initialize();
}

void AnalyticsManager::LogTesselEvents(ProgressionStatus status, const std::string& modeName,
                                       const std::string& levelNum) {
    // An event sent before initialisation is dropped, not queued, so it never reaches the client
    // later.
    if (!GameAnalytics::HasBeenInitialized()) return;
    GameAnalytics::NewProgressionEvent(status, engine::Platform::version(), modeName, levelNum);
}

void AnalyticsManager::LogTesselEvents(ProgressionStatus status, const std::string& levelNum) {
    if (!GameAnalytics::HasBeenInitialized()) return;
    GameAnalytics::NewProgressionEvent(status, engine::Platform::version(), levelNum);
}

} // namespace services
