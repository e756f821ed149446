#pragma once

#include <SDL.h>

namespace fw::sdl {

// A texture copied as it is while this lives (no colour or alpha modulation, under `mode`), with
// its own settings put back after: the kept copies (turned, faded, composed) are made from the
// picture itself, whatever the frame last drew it with.
class PlainTexture {
public:
    PlainTexture(SDL_Texture* texture, SDL_BlendMode mode) : texture_(texture) {
        SDL_GetTextureColorMod(texture_, &r_, &g_, &b_);
        SDL_GetTextureAlphaMod(texture_, &a_);
        SDL_GetTextureBlendMode(texture_, &mode_);
        SDL_SetTextureColorMod(texture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture_, 255);
        SDL_SetTextureBlendMode(texture_, mode);
    }
    ~PlainTexture() {
        SDL_SetTextureColorMod(texture_, r_, g_, b_);
        SDL_SetTextureAlphaMod(texture_, a_);
        SDL_SetTextureBlendMode(texture_, mode_);
    }
    PlainTexture(const PlainTexture&) = delete;
    PlainTexture& operator=(const PlainTexture&) = delete;

private:
    SDL_Texture* texture_;
    Uint8 r_ = 255, g_ = 255, b_ = 255, a_ = 255;
    SDL_BlendMode mode_ = SDL_BLENDMODE_BLEND;
};

}  // namespace fw::sdl
