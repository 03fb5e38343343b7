#pragma once
namespace game {
// Registers the start-up flow's component types (splash, consent popup, loading screen).
void RegisterStartupTypes();
} // namespace game
