/*
 * Ties the HUD component classes to the names under which the engine's type registry holds them.
 */
#include "game/hud/HudTypes.h"

#include "game/hud/CanvasManager_.h"
#include "game/hud/FinishBanner.h"
#include "game/hud/FirstRunHint.h"
#include "game/hud/GhostGap.h"
#include "game/hud/LevelRecords.h"
#include "game/hud/Minimap.h"
#include "game/hud/MissionPanel.h"
#include "game/hud/PausePanel.h"
#include "game/hud/RingCounter.h"
#include "game/hud/SpeedometerArc.h"
#include "game/hud/WinPopUp.h"

namespace game {

void RegisterHudTypes() {
    // Each name is a separate literal that matches its class name, so renaming a class in code
    // leaves the registered name as it was until the string is changed too.
    engine::RegisterType<CanvasManager_>("CanvasManager_");
    engine::RegisterType<PausePanel>("PausePanel");
    engine::RegisterType<WinPopUp>("WinPopUp");
    engine::RegisterType<LevelRecords>("LevelRecords");
    engine::RegisterType<FirstRunHint>("FirstRunHint");
    engine::RegisterType<RingCounter>("RingCounter");
    engine::RegisterType<Minimap>("Minimap");
    engine::RegisterType<SpeedometerArc>("SpeedometerArc");
    engine::RegisterType<MissionPanel>("MissionPanel");
    engine::RegisterType<FinishBanner>("FinishBanner");
    engine::RegisterType<GhostGap>("GhostGap");
}

} // namespace game
