/*
 * Watches the back key and sends each press to the topmost thing that should answer it. The order
 * of checks in BackPressed decides which one that is.
 */
#include "game/screens/menu/BackButtonInput.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/screens/menu/MenuAudio.h"

namespace game {

void BackButtonInput::Register(engine::TypeBuilder<BackButtonInput>& t) {
    t.field("achievementPanel", &BackButtonInput::achievementPanel)
        .field("carSelection", &BackButtonInput::carSelection)
        .field("modeSelection", &BackButtonInput::modeSelection)
        .field("settingPanel", &BackButtonInput::settingPanel)
        .field("quitPanel", &BackButtonInput::quitPanel)
        .field("mainMenu", &BackButtonInput::mainMenu)
        .field("bindingsPanel", &BackButtonInput::bindingsPanel)
        .field("popups", &BackButtonInput::popups)
        .field("audio_", &BackButtonInput::audio_)
        .op("BackPressed", &BackButtonInput::BackPressed);
}

void BackButtonInput::Update() {
    if (engine::Input::GetKeyDown("back")) BackPressed();
}

void BackButtonInput::BackPressed() {
    // The rebinding panel closes itself in its LateUpdate, after this Update, so it still counts
    // as shown during the press that closes it.
    if (bindingsPanel && bindingsPanel->activeInHierarchy()) return;
    if (ClosePopup()) return;
    if (PanelShown(mainMenu)) {
        PlayClick();
        ShowPanel(quitPanel, !PanelShown(quitPanel));
    }
    // These checks come after the one on the main group. Placed before it, a closing panel would
    // show the group and the same press would open the quit panel.
    CloseToMainGroup(settingPanel);
    CloseToMainGroup(carSelection);
    CloseToMainGroup(modeSelection);
    CloseToMainGroup(achievementPanel);
}

void BackButtonInput::CloseToMainGroup(const engine::Ref<engine::Object>& panel) {
    if (!PanelShown(panel)) return;
    PlayClick();
    ShowPanel(panel, false);
    ShowPanel(mainMenu, true);
}

bool BackButtonInput::ClosePopup() {
    for (const auto& wayOut : popups) {
        // Hidden or disabled buttons are passed over, so the first usable one in the list takes
        // the press and the rest wait for another.
        if (!wayOut || !wayOut->isActiveAndEnabled()) continue;
        wayOut->SimulateClick(); // sounds as a press on the button would

        return true;
    }
    return false;
}

void BackButtonInput::PlayClick() {
    if (audio_) audio_->Play();
}

} // namespace game
