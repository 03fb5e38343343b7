#pragma once
namespace game {
// Registers the mission component types (mission manager, level builder, rings and their arrow).
void RegisterMissionTypes();
} // namespace game
