#pragma once
// The back key (Escape, the phone's back key, a gamepad's B) in the main menu. Each press runs five
// checks in order, each on the panels as the checks before it left them: the main button group
// flips the quit confirmation; an open settings, garage, mode or achievements panel closes back to
// the main group (which, being hidden while a panel is open, does not also open the quit panel).
// A popup over the menu or a panel (the garage's gem offer, the achievements' skip confirmation,
// the rate prompt) is closed first, alone: the press clicks its way-out button, listed in
// `popups` topmost first, and the panel under it stays open. The rebinding panel over the settings
// (`bindingsPanel`) answers the back key itself (game/screens/menu/BindingsPanel.h): while it is
// shown a press leaves every other panel alone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace engine {
class AudioSource;
class Button;
} // namespace engine

namespace game {

class BackButtonInput : public engine::Component {
public:
    engine::Ref<engine::Object> achievementPanel, carSelection, modeSelection, settingPanel, quitPanel,
        mainMenu, bindingsPanel;
    std::vector<engine::Ref<engine::Button>> popups;
    engine::Ref<engine::AudioSource> audio_;

    void Update() override;
    void BackPressed();

    static void Register(engine::TypeBuilder<BackButtonInput>& t);

private:
    void PlayClick();
    bool ClosePopup();
    void CloseToMainGroup(const engine::Ref<engine::Object>& panel);
};

} // namespace game
