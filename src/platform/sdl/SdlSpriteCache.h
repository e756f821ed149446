#pragma once

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/Sprites.h"
#include "platform/sdl/SdlRenderer.h"

struct SDL_Texture;
struct SDL_Surface;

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
    // With this on, a picture of more than kLargePixels first shows from a quick quarter-size
    // raster while the full one is made on a worker thread, so the first frame (and a location's
    // first frame) is not held up by scenery. Off, every raster is made at once (screenshots).
    void SetProgressive(bool on) { progressive_ = on; }
    // The scenery's wide layers (hills and ground, near a million pixels each) lie above the line;
    // window panels, banners and the fixed sky (under 400 000) are drawn sharp from their first frame.
    static constexpr int kLargePixels = 1 << 19;

private:
    struct Entry {
        bool read = false;    // the file has been looked for
        bool broken = false;  // missing or unreadable; drawn as the placeholder from now on
        std::string svg;
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        int width = 0, height = 0;        // of the texture, less any sliver left out
        int askedW = 0, askedH = 0;       // the raster size it was made for
        std::future<SDL_Surface*> pending;  // the full raster, being made on a worker thread
        int pendingW = 0, pendingH = 0;
    };
    void Read(SpriteId id, Entry& entry);
    bool Rasterise(SpriteId id, Entry& entry, int w, int h);
    bool Adopt(SpriteId id, Entry& entry, SDL_Surface* surface, int w, int h);
    void Settle(SpriteId id, Entry& entry, bool wait);
    void MarkBroken(SpriteId id, Entry& entry, const char* why);
    std::string NameOf(SpriteId id) const;

    SDL_Renderer* renderer_;
    std::filesystem::path artDir_;
    const SpriteCatalog& catalog_;
    DebugLog& log_;
    RenderStats& stats_;
    std::vector<Entry> entries_;
    SDL_Texture* placeholder_ = nullptr;
    bool progressive_ = false;
};

}  // namespace fw::sdl
