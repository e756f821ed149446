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
// tree lying before it fades) costs only its blend. Only for the software renderer: a GPU
// modulates for nothing.
class FadeCache {
public:
    static constexpr std::uint64_t kForgetAfterFrames = 120;

    explicit FadeCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~FadeCache();
    FadeCache(const FadeCache&) = delete;
    FadeCache& operator=(const FadeCache&) = delete;
    // Where the kept copies are blended onto the screen (see ScreenBlend); unset, SDL blends them.
    void SetScreenBlend(ScreenBlend* blend) { blend_ = blend; }

    // Draws `src` of `texture` (whose pixels `version` names) stretched to `dst` and modulated
    // by r, g, b and a, blended onto the current target as SDL_RenderCopy would. False when no
    // copy can be made; the caller then draws directly. Switches the target for a moment, which
    // drops its clip rectangle.
    bool Draw(SDL_Texture* texture, std::uint64_t version, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod,
              std::uint64_t frame);
    void Forget(std::uint64_t frame);
    std::size_t cached() const { return entries_.size(); }

private:
    struct Entry {
        SDL_Texture* source;
        std::uint64_t version;
        SDL_Rect src;
        int width, height;
        SDL_Color mod;
        SDL_Texture* baked;
        std::uint64_t lastUsed;
    };
    bool Bake(Entry& e);

    SDL_Renderer* renderer_;
    ScreenBlend* blend_ = nullptr;
    SDL_Texture* scratch_ = nullptr;  // a target the picture is stretched into, grown as needed
    int scratchW_ = 0, scratchH_ = 0;
    std::vector<Uint32> pixels_;
    std::vector<Entry> entries_;
};

}  // namespace fw::sdl
