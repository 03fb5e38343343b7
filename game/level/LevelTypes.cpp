/*
 * Ties the level-play component classes, and the pause and win popups, to the names the engine
 * knows them by. The calls share no state here; each pairs one class with a string that spells the
 * class name exactly.
 */
#include "game/level/LevelTypes.h"

#include "game/level/CanvasManager_.h"
#include "game/level/CreateLevel_.h"
#include "game/level/DirectionalArrowScript.h"
#include "game/level/DrivingLine.h"
#include "game/level/LevelManager.h"
#include "game/level/Minimap.h"
#include "game/level/PickUp.h"
#include "game/level/Road.h"
#include "game/level/RingEffects.h"
#include "game/level/RingCounter.h"
#include "game/state/PausePanel.h"
#include "game/state/WinPopUp.h"

namespace game {

// A further component needs its header included above as well as a line here, since the template
// argument names the class itself.
void RegisterLevelTypes() {
    engine::RegisterType<LevelManager>("LevelManager");
    engine::RegisterType<PickUp>("PickUp");
    engine::RegisterType<RingEffects>("RingEffects");
    engine::RegisterType<DirectionalArrowScript>("DirectionalArrowScript");
    engine::RegisterType<CreateLevel_>("CreateLevel_");
    engine::RegisterType<CanvasManager_>("CanvasManager_");
    engine::RegisterType<PausePanel>("PausePanel");
    engine::RegisterType<WinPopUp>("WinPopUp");
    engine::RegisterType<Road>("Road");
    engine::RegisterType<DrivingLine>("DrivingLine");
    engine::RegisterType<RingCounter>("RingCounter");
    engine::RegisterType<Minimap>("Minimap");
}

} // namespace game
