#pragma once

namespace game {
// Registers the menu screens' component types (main menu, rate prompt, level selection, settings,
// back key, track and car settings, click player).
void RegisterMenuTypes();
} // namespace game
