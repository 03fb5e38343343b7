/*
 * Hands the URL to SDL; true means the request was accepted, not that a page has loaded.
 */
#include "engine/input/SdlUrlOpener.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

namespace engine {

bool SdlUrlOpener::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warningf("Could not open link {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
