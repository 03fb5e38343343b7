#pragma once
// Registers the achievement components (manager, rows, effect) and the Tasks enumeration.
namespace game {
void RegisterAchievementTypes();
}
