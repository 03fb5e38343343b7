/*
 * Turns game moments into calls on the analytics wrappers and the attribution client. Career
 * events share one helper that reports the same level to three wrappers, while the store-link
 * functions first need an app id from GameId and return false without one. Nothing is kept between
 * calls.
 */
#include "game/services/analytics/AnalyticsEvents.h"

#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/GameId.h"
#include "game/services/analytics/InitHalVex.h"
#include "game/services/analytics/YelkAnalytics.h"
#include "sdk/attribution/AttributionClient.h"

#include <algorithm>

namespace services {

using sdk::gameanalytics::ProgressionStatus;

namespace {
constexpr const char* kCareer = "CareerMode";

// For level 3 started, the first wrapper gets "LevelStarted" with "CareerMode" = "3", the second
// gets the number 3 itself, and the third gets the text "3" below the mode. Status and progression
// must describe the same outcome, as nothing here checks that they agree.
void CareerLevel(const char* status, ProgressionStatus progression, int level) {
    std::string n = std::to_string(level);
    InitHalVex::LogHalvexEvent(status, kCareer, n);
    YelkAnalytics::LogLevelEvent(level, status, kCareer);
    AnalyticsManager::LogTesselEvents(progression, kCareer, n);
}
} // namespace

void AnalyticsEvents::FreeRideStarted() {
    InitHalVex::LogHalvexEvent("LevelStarted", "FreeMode", "Start");
    YelkAnalytics::LogEvent("ModeStarted", "FreeMode");
    // Picks the overload without a mode, so "FreeMode" sits directly below the app version in the
    // progression.
    AnalyticsManager::LogTesselEvents(ProgressionStatus::Start, "FreeMode");
}

void AnalyticsEvents::CareerLevelStarted(int level) {
    CareerLevel("LevelStarted", ProgressionStatus::Start, level);
}
void AnalyticsEvents::CareerLevelFailed(int level) {
    CareerLevel("LevelFailed", ProgressionStatus::Fail, level);
}
void AnalyticsEvents::CareerLevelCompleted(int level) {
    CareerLevel("LevelComplete", ProgressionStatus::Complete, level);
}

void AnalyticsEvents::CarBought(int carIndex) {
    InitHalVex::LogHalvexEvent("Cars", "Unlocked", std::to_string(carIndex));
    YelkAnalytics::LogEvent("CarUnlocked", std::to_string(carIndex));
}

std::string AnalyticsEvents::NativeParameter(const std::string& appName) {
    // Works on a copy, so the caller's name keeps its spaces: "My Car Game" gives "My_Car_Game".
    std::string name = appName;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

bool AnalyticsEvents::NativeShown(const std::string& appName, const std::string& storeLink,
                                  const std::string& screenName) {
    // Logged before the link is examined, so the "Show" event goes out even when the function
    // returns false.
    InitHalVex::LogHalvexEvent("Native", NativeParameter(appName), "Show");
    auto appId = GameId::ID(storeLink);
    if (!appId) return false;
    sdk::attribution::Attribution::RecordCrossPromoteImpression(
        *appId, "Native", {{"af_sub1", screenName}, {"custom_param", "val2"}});
    return true;
}

// Sends only the attribution click; the matching "Click" event is the caller's separate call to
// NativeClickLogged.
bool AnalyticsEvents::NativeClicked(const std::string& storeLink, const std::string& screenName,
                                    engine::Object* callbackTarget) {
    auto appId = GameId::ID(storeLink);
    if (!appId) return false;
    sdk::attribution::Attribution::AttributeAndOpenStore(
        *appId, "Native", {{"af_sub1", screenName}, {"custom_para", "Native"}}, callbackTarget);
    return true;
}

void AnalyticsEvents::NativeClickLogged(const std::string& appName) {
    InitHalVex::LogHalvexEvent("Native", NativeParameter(appName), "Click");
}

// callbackTarget is the object handed to the attribution client for its answer; NewGame passes its
// own.
bool AnalyticsEvents::NewGameClicked(const std::string& newGameLink, engine::Object* callbackTarget) {
    auto appId = GameId::AndroidID(newGameLink);
    if (!appId) return false;
    sdk::attribution::Attribution::AttributeAndOpenStore(
        *appId, "Native", {{"af_sub1", "MainMenu"}, {"custom_para", "Native"}}, callbackTarget);
    return true;
}

} // namespace services
