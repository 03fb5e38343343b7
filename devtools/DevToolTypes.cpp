#include "devtools/DevToolTypes.h"

#include "devtools/MainCameraShot.h"
#include "devtools/screenshots_.h"
#include "devtools/testTime.h"

namespace tools {

void RegisterToolTypes() {
    engine::RegisterType<screenshots_>("screenshots_");
    engine::RegisterType<testTime>("testTime");
    engine::RegisterType<MainCameraShot>("MainCameraShot");
}

} // namespace tools
