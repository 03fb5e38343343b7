#pragma once
namespace game {
// Registers the level-play component types (mission manager, rings, arrow, authoring tool, HUD
// controller) and the pause and result popups.
void RegisterLevelTypes();
} // namespace game
