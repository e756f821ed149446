#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/sdl/SdlPixelBlend.h"

namespace fw::sdl {

// SDL's software renderer blends a see-through picture onto its screen one pixel at a time. Where
// the copy is one to one, unmodulated and the two layouts are ones SDL blends with a quick loop
// (see BlendOrderOf), this blends it straight into the screen's pixels, four at a time, to the
// same bytes. Every other copy goes to SDL as before, as does every copy on any other renderer.
//
// It needs the picture's pixels: pictures the software renderer is to blend are made streaming
// textures (see BlendableTexture), which on that renderer are the very pixels SDL blends from.
class ScreenBlend {
public:
    explicit ScreenBlend(SDL_Renderer* renderer);

    // The surface a renderer made on a surface draws into (SDL cannot tell it): without it, the
    // window's own surface is used, and a renderer on a surface blends through SDL.
    void SetScreen(SDL_Surface* screen) { screen_ = screen; }
    bool software() const { return software_; }

    // As SDL_RenderCopy with whole-pixel rectangles (null src: the whole texture), at the
    // renderer's clip and the screen's edges. Returns SDL's 0 or its error.
    int Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst);
    // The same, but only where it blends the copy itself: false, and nothing drawn, where SDL must.
    bool Blend(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst);
    // Copies taken here rather than by SDL since this was made (those cut to nothing too).
    std::uint64_t blended() const { return blended_; }

private:
    SDL_Surface* Screen() const;

    SDL_Renderer* renderer_;
    SDL_Surface* screen_ = nullptr;
    bool software_ = false;
    std::uint64_t blended_ = 0;
    // The layouts of the last copy, and how they blend: a frame's copies nearly all share them.
    Uint32 pictureFormat_ = SDL_PIXELFORMAT_UNKNOWN, screenFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    BlendOrder order_ = BlendOrder::None;
};

// A texture holding `surface`'s pixels in its own layout, streaming on the software renderer (so
// ScreenBlend can read them); elsewhere as SDL_CreateTextureFromSurface makes it. `spareColumn`
// adds one column on the right, a copy of the last, for sources of an even width (see TextureOf).
SDL_Texture* BlendableTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool spareColumn = false);

// The access a texture made to be blended by the software renderer gets: streaming there, static
// elsewhere.
SDL_TextureAccess BlendableAccess(SDL_Renderer* renderer);

// A render target's pixels moved into a streaming texture of the same layout and settings on the
// software renderer, the target destroyed; elsewhere, or if that fails, the target itself.
SDL_Texture* BlendableCopyOfTarget(SDL_Renderer* renderer, SDL_Texture* target);

}  // namespace fw::sdl
