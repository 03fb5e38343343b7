/*
 * Hands each mission component type to the engine under a string spelled like its class. The
 * string is a separate literal, so renaming a class does not change the name the engine is given.
 */
#include "game/mission/MissionTypes.h"

#include "game/mission/CreateLevel_.h"
#include "game/mission/DirectionalArrowScript.h"
#include "game/mission/LevelManager.h"
#include "game/mission/PickUp.h"
#include "game/mission/RingEffects.h"

namespace game {

void RegisterMissionTypes() {
    engine::RegisterType<LevelManager>("LevelManager");
    engine::RegisterType<PickUp>("PickUp");
    engine::RegisterType<RingEffects>("RingEffects");
    engine::RegisterType<DirectionalArrowScript>("DirectionalArrowScript");
    engine::RegisterType<CreateLevel_>("CreateLevel_");
}

} // namespace game
