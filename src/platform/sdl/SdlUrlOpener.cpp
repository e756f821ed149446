/*
 * Copies the address, since a string_view may lack the terminator SDL needs, and logs any failure.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include <string>

namespace fw::sdl {

void SdlUrlOpener::OpenURL(std::string_view address) {
    const std::string url(address);
    if (SDL_OpenURL(url.c_str()) != 0) log_.Log("Не удалось открыть адрес " + url + ": " + SDL_GetError());
}

}  // namespace fw::sdl
