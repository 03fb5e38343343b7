/*
 * Ties each component class to a string spelled like the class, through one engine::RegisterType
 * call apiece.
 */
#include "game/replay/ReplayTypes.h"

#include "engine/data/TypeBuilder.h"
#include "game/replay/RunPlayer.h"
#include "game/replay/RunRecorder.h"

namespace game {

void RegisterReplayTypes() {
    engine::RegisterType<RunRecorder>("RunRecorder");
    engine::RegisterType<RunPlayer>("RunPlayer");
}

} // namespace game
