/*
 * Replaces the clipboard's content with the text; success means only that SDL took the copy, not
 * that anything was shared.
 */
#include "engine/input/SdlShareSheet.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

namespace engine {

ShareResult SdlShareSheet::Share(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warningf("Could not copy to the clipboard: {}", SDL_GetError());
        return ShareResult::Failed;
    }
    Log::Info("Share: copied to the clipboard");
    return ShareResult::CopiedToClipboard;
}

} // namespace engine
