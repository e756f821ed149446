#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace fw::sdl {

// The layout with alpha that SDL's software renderer copies onto a screen of layout `screen`
// fastest: the same order of colours, so its blitters take their straight paths instead of
// converting every pixel (five to eight times slower for opaque copies). 0: no layout to prefer.
std::uint32_t TextureFormatFor(std::uint32_t screen);

// A texture of `surface`, made in `format` (converted first where the surface's layout differs);
// format 0 leaves the choice to SDL. Null on failure. The surface stays the caller's.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, std::uint32_t format);

}  // namespace fw::sdl
