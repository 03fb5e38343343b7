#pragma once
// Small pieces the menu screens share: the stored sound switch applied to the global listener
// volume, and showing or hiding a panel that may not be set. (The click at the camera is
// game/car/sounds/ClickSound.h.)
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// Whether the stored sound switch ("Sound", default 1) is on: only 1 counts as on.
bool SoundOn();
// Global listener volume 1 when sound is on, else 0.
void ApplyListenerVolume();
// Shows or hides a panel; an unset panel is left alone.
void ShowPanel(const engine::Ref<engine::Object>& panel, bool show);
// Whether a panel is set and shown.
bool PanelShown(const engine::Ref<engine::Object>& panel);

} // namespace game
