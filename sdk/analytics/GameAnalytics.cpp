/*
 * Writes progression events of one to three texts to the shared event log, one entry each.
 * Initialize has to run first: it sets a flag held per engine, and the NewProgressionEvent
 * overloads all pass through Send, which checks that flag before it writes.
 */
#include "sdk/analytics/GameAnalytics.h"

#include "sdk/core/Runtime.h"

#include <vector>

namespace sdk::gameanalytics {
namespace {

struct GameAnalyticsState {
    bool initialized = false;
};

GameAnalyticsState& GA() {
    return State<GameAnalyticsState>();
}

// The overloads differ only in the length of the list: Start with "a" and "b" is logged with
// status "Start" and progression ["a","b"].
void Send(ProgressionStatus status, std::vector<std::string> progression) {
    if (!GA().initialized) return; // not ready: dropped
    Runtime::Get().log().Write("gameanalytics", "progression",
                               {{"status", ProgressionStatusName(status)}, {"progression", progression}});
}

} // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    default:
        return "Undefined";
    }
}

void GameAnalytics::Initialize() {
    // A repeated call ends here, so the log gets one initialize entry per engine.
    if (GA().initialized) return;
    GA().initialized = true;
    Runtime::Get().log().Write("gameanalytics", "initialize");
}

bool GameAnalytics::HasBeenInitialized() {
    return GA().initialized;
}

void GameAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& p1) {
    Send(status, {p1});
}

void GameAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& p1,
                                        const std::string& p2) {
    Send(status, {p1, p2});
}

void GameAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& p1,
                                        const std::string& p2, const std::string& p3) {
    Send(status, {p1, p2, p3});
}

} // namespace sdk::gameanalytics
