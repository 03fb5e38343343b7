#include "game/mission/MissionTypes.h"

#include "game/hud/CanvasManager_.h"
#include "game/mission/CreateLevel_.h"
#include "game/mission/DirectionalArrowScript.h"
#include "game/track/DrivingLine.h"
#include "game/mission/LevelManager.h"
#include "game/hud/Minimap.h"
#include "game/mission/PickUp.h"
#include "game/track/Road.h"
#include "game/mission/RingEffects.h"
#include "game/hud/RingCounter.h"
#include "game/hud/PausePanel.h"
#include "game/hud/WinPopUp.h"

namespace game {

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
