#pragma once
namespace game {
// Registers the gameplay HUD's component types (HUD controller, minimap, ring counter, speedometer)
// and the pause and result popups.
void RegisterHudTypes();
} // namespace game
