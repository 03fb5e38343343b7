#pragma once
namespace game {
// Registers the stored value types and the progress writer.
void RegisterGameStateTypes();
} // namespace game
