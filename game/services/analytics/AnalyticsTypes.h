#pragma once
// Registers the analytics wrapper components.
namespace services {
void RegisterAnalyticsTypes();
}
