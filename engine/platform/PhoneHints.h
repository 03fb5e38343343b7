#pragma once
// The SDL settings a phone needs, set before SDL starts (harmless on a desktop): the back key is
// kept by the game and arrives as the back key, a touch is not also a mouse click nor a click a
// touch, and the screen stays in landscape.
#include <utility>
#include <vector>

namespace engine {

// The hints by name and value.
const std::vector<std::pair<const char*, const char*>>& PhoneHints();
void ApplyPhoneHints();

} // namespace engine
