#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/sdl/SdlRenderer.h"

namespace fw::sdl {

class ScreenBlend;

// SDL's software renderer rotates a picture pixel by pixel, into fresh memory, on every draw. The
// run turns the same few pictures through the same few angles (a swing, a tree shaking or
// falling), so each turn is drawn once, in whole degrees, into a texture of its own and then only
// copied. Only for the software renderer: a GPU turns pictures for free.
class TurnCache {
public:
    static constexpr std::uint64_t kForgetAfterFrames = 600;

    TurnCache(SDL_Renderer* renderer, RenderStats& stats) : renderer_(renderer), stats_(stats) {}
    ~TurnCache();
    TurnCache(const TurnCache&) = delete;
    TurnCache& operator=(const TurnCache&) = delete;
    // Where the kept copies are blended onto the screen (see ScreenBlend); unset, SDL blends them.
    void SetScreenBlend(ScreenBlend* blend) { blend_ = blend; }

    // Draws `src` of `texture` as SDL_RenderCopyExF would (counter-clockwise `degrees` about
    // `pivot`, relative to `dst`), using a cached turned copy. `dst` and `pivot` are in the
    // renderer's logical pixels, `scale` device pixels to each of them (the texture holds device
    // pixels): the copy is turned and placed on whole device pixels, so a window drawn smaller
    // than the canvas copies it as plainly as one at full size. The texture's colour and alpha
    // modulation are applied to the copy. False when no copy can be made; the caller then draws
    // directly.
    bool Draw(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_FPoint pivot, float degrees,
              bool flip, std::uint64_t frame, float scale = 1);
    // Makes the copy Draw would make for these arguments (`degrees` whole) if there is none yet,
    // and draws nothing: spare time spent ahead of the turn that will ask for it. False when no
    // copy can be made.
    bool MakeAhead(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_FPoint pivot, int degrees,
                   bool flip, std::uint64_t frame, float scale = 1);
    void Forget(std::uint64_t frame);
    std::size_t cached() const { return entries_.size(); }

private:
    struct Entry {
        SDL_Texture* source;
        SDL_Rect src;
        int width, height;  // the unturned size in pixels
        int pivotX, pivotY;
        int degrees;
        bool flip;
        SDL_Texture* turned;
        SDL_Point origin;  // where the pivot sits inside `turned`
        std::uint64_t lastUsed;
    };
    // A turn in device pixels, as the copies are keyed: the unturned size, the pivot, whole degrees.
    struct Shape {
        int width, height;
        int pivotX, pivotY;
        int degrees;
    };
    static bool Fit(const SDL_FRect& dst, SDL_FPoint pivot, float degrees, float scale, Shape& shape);
    Entry* Find(SDL_Texture* texture, const SDL_Rect& src, const Shape& shape, bool flip);
    // Makes the copy, putting back the caller's scale, which coming back from a texture target drops.
    Entry* Make(SDL_Texture* texture, const SDL_Rect& src, const Shape& shape, bool flip);

    SDL_Renderer* renderer_;
    RenderStats& stats_;
    ScreenBlend* blend_ = nullptr;
    std::vector<Entry> entries_;
};

}  // namespace fw::sdl
