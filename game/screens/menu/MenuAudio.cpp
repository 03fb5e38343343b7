/*
 * Turns the stored sound switch into a listener volume, reading the store again on each call, and
 * shields panel calls from unset references.
 */
#include "game/screens/menu/MenuAudio.h"

#include "engine/audio/AudioListener.h"
#include "game/common/StoredKeys.h"

namespace game {

bool SoundOn() {
    return ReadPref(keys::Sound) == 1;
}

void ApplyListenerVolume() {
    engine::AudioListener::volume = SoundOn() ? 1.0f : 0.0f;
}

void ShowPanel(const engine::Ref<engine::Object>& panel, bool show) {
    if (panel) panel->SetActive(show);
}

bool PanelShown(const engine::Ref<engine::Object>& panel) {
    return panel && panel->activeSelf();
}

} // namespace game
