/*
 * Registers the three analytics components with the engine, each under its own class name; none of
 * them is created or started here.
 */
#include "game/services/analytics/AnalyticsTypes.h"

#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/InitHalVex.h"
#include "game/services/analytics/YelkAnalytics.h"

namespace services {

void RegisterAnalyticsTypes() {
    engine::RegisterType<InitHalVex>("InitHalVex");
    engine::RegisterType<YelkAnalytics>("YelkAnalytics");
    engine::RegisterType<AnalyticsManager>("AnalyticsManager");
}

} // namespace services
