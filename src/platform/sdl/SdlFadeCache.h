#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

namespace fw::sdl {

class ScreenBlend;

// SDL's software renderer blends a picture under a colour or alpha modulation (a felled tree
// darkening and fading, a number fading out) through its slowest, generic loop: some fourteen
// times slower than the plain blend of the same picture. So a tinted or faded copy is made
// here with its tint and fade worked into its own pixels, at the size it is drawn, and blended
// plainly; the last one of each picture is kept, so a copy that stays the same for a while (a
// tree lying before it fades) costs only its blend. The picture at its drawn size, before any
// tint, is kept beside it, so a fade that changes only the tint (every frame of a fade) skips
// the stretch and the read-back. Only for the software renderer: a GPU modulates for nothing.
class FadeCache {
public:
    static constexpr std::uint64_t kForgetAfterFrames = 120;

    explicit FadeCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~FadeCache();
    FadeCache(const FadeCache&) = delete;
    FadeCache& operator=(const FadeCache&) = delete;

    // Draws `src` of `texture` (whose pixels `version` names) stretched to `dst` and modulated
    // by r, g, b and a, blended onto the current target as SDL_RenderCopy would. False when no
    // copy can be made; the caller then draws directly. A picture stretched anew (its first
    // copy, a new size) switches the target for a moment, which drops its clip rectangle.
    bool Draw(SDL_Texture* texture, std::uint64_t version, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod,
              std::uint64_t frame);
    void Forget(std::uint64_t frame);
    std::size_t cached() const { return entries_.size(); }
    // Where the kept copies are blended onto the screen (see ScreenBlend); unset, SDL blends them.
    void SetScreenBlend(ScreenBlend* blend) { blend_ = blend; }
    // Pictures stretched and read back so far: a fade whose size stays makes none.
    std::size_t stretched() const { return stretched_; }

    // Each byte of `from` times its channel's modulation over 255, rounded down, as SDL's own
    // modulated copy works it (bytes r, g, b, a in memory).
    static void Modulate(const Uint32* from, Uint32* to, std::size_t count, SDL_Color mod);

private:
    struct Entry {
        SDL_Texture* source;
        std::uint64_t version;
        SDL_Rect src;
        int width, height;
        SDL_Color mod;
        SDL_Texture* baked;  // at least width × height, of pixels the screen's blend can read
        std::uint64_t lastUsed;
        std::vector<Uint32> plain = {};  // the picture at width × height before its tint, when made
        int plainW = 0, plainH = 0;
    };
    bool Stretch(Entry& e);
    bool Bake(Entry& e);

    SDL_Renderer* renderer_;
    ScreenBlend* blend_ = nullptr;
    // The target a picture is stretched into, grown as needed and let go with the last copy: a
    // copy the screen's blend reads cannot be a target itself.
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
    std::vector<Uint32> rows_;  // a few rows tinted at a time on their way into the copy
    std::vector<Entry> entries_;
    std::size_t stretched_ = 0;
};

}  // namespace fw::sdl
