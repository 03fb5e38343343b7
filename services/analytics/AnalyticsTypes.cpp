/*
 * Makes the three analytics components known to the engine's type registry, each under a name
 * equal to its class name.
 */
#include "services/analytics/AnalyticsTypes.h"

#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/InitHalVex.h"
#include "services/analytics/YelkAnalytics.h"

namespace services {

void RegisterAnalyticsTypes() {
    engine::RegisterType<InitHalVex>("InitHalVex");
    engine::RegisterType<YelkAnalytics>("YelkAnalytics");
    engine::RegisterType<AnalyticsManager>("AnalyticsManager");
}

} // namespace services
