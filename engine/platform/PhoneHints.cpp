/*
 * Keeps the hints in one table, built on first use, and hands each pair to SDL in table order.
 */
#include "engine/platform/PhoneHints.h"

#include <SDL_hints.h>

namespace engine {

const std::vector<std::pair<const char*, const char*>>& PhoneHints() {
    static const std::vector<std::pair<const char*, const char*>> hints = {
        {SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1"}, // delivered as SDLK_AC_BACK, not as leaving the app
        {SDL_HINT_MOUSE_TOUCH_EVENTS, "0"},
        {SDL_HINT_TOUCH_MOUSE_EVENTS, "0"},
        {SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight"},
    };
    return hints;
}

void ApplyPhoneHints() {
    // SDL_SetHint works at normal priority, so an environment variable of the same name still
    // wins.
    for (auto& [name, value] : PhoneHints())
        SDL_SetHint(name, value);
}

} // namespace engine
