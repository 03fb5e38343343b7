/*
 * Ties four component classes to type names; each string has to equal the type name written in
 * scene files for that tool.
 */
#include "devtools/DevToolTypes.h"

#include "devtools/Gravitytest.h"
#include "devtools/MainCameraShot.h"
#include "devtools/screenshots_.h"
#include "devtools/testTime.h"

namespace tools {

void RegisterDevToolTypes() {
    engine::RegisterType<screenshots_>("screenshots_");
    engine::RegisterType<testTime>("testTime");
    engine::RegisterType<MainCameraShot>("MainCameraShot");
    engine::RegisterType<game::Gravitytest>("Gravitytest");
}

} // namespace tools
