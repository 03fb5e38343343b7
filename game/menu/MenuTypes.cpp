/*
 * Gives each menu component class a string name in the engine's type registry. Each name here
 * equals the class name, so renaming a class means deciding whether the registered string may
 * change with it. A further menu component needs its header and a line here.
 */
#include "game/menu/MenuTypes.h"

#include "game/menu/BackButtonInput.h"
#include "game/menu/ChangeShadows.h"
#include "game/menu/GameSounds.h"
#include "game/menu/LevelScreen.h"
#include "game/menu/LevelSelection.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MainMenuMessage.h"
#include "game/menu/RatePrompt.h"
#include "game/menu/SettingPanel.h"

namespace game {

void RegisterMenuTypes() {
    engine::RegisterType<MainMenu>("MainMenu");
    engine::RegisterType<MainMenuMessage>("MainMenuMessage");
    engine::RegisterType<RatePrompt>("RatePrompt");
    engine::RegisterType<BackButtonInput>("BackButtonInput");
    engine::RegisterType<LevelScreen>("LevelScreen");
    engine::RegisterType<LevelSelection>("LevelSelection");
    engine::RegisterType<SettingPanel>("SettingPanel");
    engine::RegisterType<ChangeShadows>("ChangeShadows");
    engine::RegisterType<GameSounds>("GameSounds");
}

} // namespace game
