/*
 * Enters the eleven menu component classes in the engine's type registry, each under a string
 * equal to its class name. The string is written by hand, so renaming a class in C++ does not
 * change the name it is registered under.
 */
#include "game/screens/menu/MenuTypes.h"

#include "game/screens/menu/BackButtonInput.h"
#include "game/screens/menu/BindingsPanel.h"
#include "game/screens/menu/ChangeShadows.h"
#include "game/screens/menu/ControlsPanel.h"
#include "game/screens/menu/GameSounds.h"
#include "game/screens/menu/LevelScreen.h"
#include "game/screens/menu/LevelSelection.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/MainMenuMessage.h"
#include "game/screens/menu/RatePrompt.h"
#include "game/screens/menu/SettingPanel.h"

namespace game {

void RegisterMenuTypes() {
    // A further menu component needs its header included above, since the template is given the
    // class itself, and its own line here.
    engine::RegisterType<MainMenu>("MainMenu");
    engine::RegisterType<MainMenuMessage>("MainMenuMessage");
    engine::RegisterType<RatePrompt>("RatePrompt");
    engine::RegisterType<BackButtonInput>("BackButtonInput");
    engine::RegisterType<LevelScreen>("LevelScreen");
    engine::RegisterType<LevelSelection>("LevelSelection");
    engine::RegisterType<SettingPanel>("SettingPanel");
    engine::RegisterType<ControlsPanel>("ControlsPanel");
    engine::RegisterType<BindingsPanel>("BindingsPanel");
    engine::RegisterType<ChangeShadows>("ChangeShadows");
    engine::RegisterType<GameSounds>("GameSounds");
}

} // namespace game
