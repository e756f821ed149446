#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>

#include "platform/sdl/SdlCoverPatches.h"

namespace fw::sdl {

// A see-through picture drawn straight over a solid one (the attack button's cooldown shade over
// its face) is blended pixel by pixel every frame on SDL's software renderer, though what it
// leaves on screen never changes. So the two are composed once: wherever the picture below is
// solid, the composed copy holds the picture over it, solid, and is copied plainly; elsewhere it
// is the picture on its own. Cut by cover like any raster, it draws the very pixels blending
// would, in a fraction of the time. Only for the software renderer: a GPU blends for nothing.
class ComposeCache {
public:
    static constexpr std::size_t kMostKept = 4;
    // Pictures up to a button's size (a quarter of a megabyte each): a window's board or a large
    // panel over one would hold megabytes for one blend a frame.
    static constexpr long long kMostPixels = 256 * 256;
    static constexpr std::uint64_t kForgetAfterFrames = 600;

    explicit ComposeCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ComposeCache();
    ComposeCache(const ComposeCache&) = delete;
    ComposeCache& operator=(const ComposeCache&) = delete;

    // One picture as it stands over another.
    struct Layers {
        SDL_Texture* below;
        std::uint64_t belowVersion;  // the raster's generation
        SDL_Rect belowPart;          // the part of it on screen, in its own pixels
        SDL_Texture* over;
        std::uint64_t overVersion;
        int overWidth, overHeight;  // the whole raster of the picture over it
        SDL_Point at;  // where the picture over it starts, in the pixels of the one below
    };
    struct Composed {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::shared_ptr<const std::vector<CoverPatch>> patches;
    };
    // The two composed, made the first time they are asked for; an empty result where no copy can
    // be made (the caller then blends the picture as it is). Switches the target for a moment.
    Composed Get(const Layers& layers, std::uint64_t frame);
    // Drops the copies not drawn for kForgetAfterFrames.
    void Forget(std::uint64_t frame);
    std::size_t cached() const { return entries_.size(); }

private:
    struct Entry {
        Layers layers;
        Composed composed;
        std::uint64_t lastUsed;
    };
    bool Make(const Layers& layers, Composed& out);

    SDL_Renderer* renderer_;
    std::uint64_t made_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace fw::sdl
