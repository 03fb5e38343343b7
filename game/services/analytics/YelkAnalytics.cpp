#include "game/services/analytics/YelkAnalytics.h"

#include "sdk/analytics/SocialAppEvents.h"

namespace services {

using sdk::social::AppEvents;

void YelkAnalytics::Awake() {
    // On iOS the game would also ask for 60 frames per second here; our frame loop has no frame
    // rate cap to set.
    if (!AppEvents::IsInitialized()) AppEvents::Init(&YelkAnalytics::YelkInitCallback);
}

void YelkAnalytics::YelkInitCallback() {
    if (AppEvents::IsInitialized()) AppEvents::ActivateApp();
}

void YelkAnalytics::OnApplicationPause(bool pauseStatus) {
    if (!pauseStatus && AppEvents::IsInitialized()) AppEvents::ActivateApp();
}

void YelkAnalytics::LogEvent(const std::string& eventName, const std::string& eventValue) {
    if (!AppEvents::IsInitialized()) return;
    AppEvents::LogAppEvent(eventName, std::nullopt, {{"Value", eventValue}});
}

void YelkAnalytics::LogLevelEvent(int level, const std::string& levelStatus, const std::string& modeName) {
    if (!AppEvents::IsInitialized()) return;
    AppEvents::LogAppEvent("LevelEvents", std::nullopt,
                           {{"level", level}, {"Status", levelStatus}, {"ModeName", modeName}});
}

} // namespace services
