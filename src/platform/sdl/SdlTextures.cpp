/*
 * Picks a texture layout matching the screen's colour order and converts surfaces to it before
 * upload.
 */
#include "platform/sdl/SdlTextures.h"

#include <SDL.h>

namespace fw::sdl {

std::uint32_t TextureFormatFor(std::uint32_t screen) {
    switch (screen) {
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_XRGB8888:
            // A screen without alpha still gets the alpha layout, since pictures need their
            // transparency.
            return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_XBGR8888:
            return SDL_PIXELFORMAT_ABGR8888;
        default:
            return 0;
    }
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, std::uint32_t format) {
    if (format == 0 || surface->format->format == format) return SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
    // A failed conversion costs only speed: the surface is uploaded in its own layout.
    if (!converted) return SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, converted);
    SDL_FreeSurface(converted);
    return texture;
}

}  // namespace fw::sdl
