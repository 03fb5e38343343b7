/*
 * Registers the attribution start-up component under its name without the namespace.
 */
#include "sdk/SdkTypes.h"

#include "sdk/attribution/AttributionStartup.h"

namespace sdk {
void RegisterSdkTypes() {
    engine::RegisterType<attribution::AttributionStartup>("AttributionStartup");
}
} // namespace sdk
