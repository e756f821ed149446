#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/Sprites.h"
#include "platform/sdl/SdlRenderer.h"

struct SDL_Texture;

namespace fw::sdl {

// One texture per sprite id, rasterised from art/<name>.svg at the size the screen needs. A
// picture that cannot be had draws as a magenta block, so missing art is obvious but harmless.
class SpriteCache {
public:
    // The largest raster kept for one picture; bigger pictures are stretched when drawn. A
    // background at the canvas's own density (2360 px) fits, so it copies one to one, which the
    // software renderer does far faster than a stretch.
    static constexpr int kMaxSide = 4096;

    SpriteCache(SDL_Renderer* renderer, std::filesystem::path artDir, const SpriteCatalog& catalog, DebugLog& log,
                RenderStats& stats);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    struct Raster {
        SDL_Texture* texture = nullptr;
        int width = 0;  // texture pixels to draw from the top left
        int height = 0;
        bool opaque = false;  // every pixel solid: may be copied without blending
    };
    // The texture for `id`, good for drawing at `deviceWidth` x `deviceHeight` pixels.
    Raster Get(SpriteId id, int deviceWidth, int deviceHeight);
    // The output density changed: every picture rasterises again when next drawn.
    void Invalidate();

private:
    struct Entry {
        bool read = false;    // the file has been looked for
        bool broken = false;  // missing or unreadable; drawn as the placeholder from now on
        std::string svg;
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        int width = 0, height = 0;        // of the texture, less any sliver left out
        int askedW = 0, askedH = 0;       // the raster size it was made for
    };
    void Read(SpriteId id, Entry& entry);
    bool Rasterise(SpriteId id, Entry& entry, int w, int h);
    void MarkBroken(SpriteId id, Entry& entry, const char* why);
    std::string NameOf(SpriteId id) const;

    SDL_Renderer* renderer_;
    std::filesystem::path artDir_;
    const SpriteCatalog& catalog_;
    DebugLog& log_;
    RenderStats& stats_;
    std::vector<Entry> entries_;
    SDL_Texture* placeholder_ = nullptr;
};

}  // namespace fw::sdl
