/*
 * Copies a scene-settable field into the engine's global time scale on each Update.
 */
#include "devtools/testTime.h"

#include "engine/core/Engine.h"

namespace tools {

void testTime::Register(engine::TypeBuilder<testTime>& t) {
    t.field("time", &testTime::time);
}

void testTime::Update() {
    engine::Time::SetTimeScale(time);
}

} // namespace tools
