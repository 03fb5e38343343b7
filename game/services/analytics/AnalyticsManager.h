#pragma once
// Starts the game-analytics client and sends progression events (start, complete, fail) with the
// app version as the first progression level.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"
#include "sdk/analytics/GameAnalytics.h"

#include <string>

namespace services {

class AnalyticsManager : public engine::Component {
public:
    void Start() override;

    // Progression levels: app version, modeName, levelNum.
    static void LogTesselEvents(sdk::gameanalytics::ProgressionStatus gAProgressionStatus,
                                const std::string& modeName, const std::string& levelNum);
    // Progression levels: app version, levelNum.
    static void LogTesselEvents(sdk::gameanalytics::ProgressionStatus gAProgressionStatus,
                                const std::string& levelNum);

    static void Register(engine::TypeBuilder<AnalyticsManager>&) {}
};

} // namespace services
