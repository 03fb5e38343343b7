#pragma once
namespace game {
// Registers the component types of the start-up flow and the progress writer.
void RegisterGameStateTypes();
} // namespace game
