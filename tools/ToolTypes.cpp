/*
 * Ties each tool's component class to the type name that scene data uses for it.
 */
#include "tools/ToolTypes.h"

#include "tools/MainCameraShot.h"
#include "tools/screenshots_.h"
#include "tools/testTime.h"

namespace tools {

void RegisterToolTypes() {
    engine::RegisterType<screenshots_>("screenshots_");
    engine::RegisterType<testTime>("testTime");
    engine::RegisterType<MainCameraShot>("MainCameraShot");
}

} // namespace tools
