#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

namespace fw::sdl {

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    log_.Log(std::string("clipboard: cannot be written: ") + SDL_GetError());
    return false;
}

std::optional<std::string> SdlClipboard::GetText() {
    // SDL answers an empty string both for an empty clipboard and for one it could not read.
    char* text = SDL_GetClipboardText();
    if (!text) {
        log_.Log(std::string("clipboard: cannot be read: ") + SDL_GetError());
        return std::nullopt;
    }
    std::string copy = text;
    SDL_free(text);
    return copy;
}

}  // namespace fw::sdl
