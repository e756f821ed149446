#pragma once

#include <filesystem>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/Sprites.h"
#include "platform/sdl/SdlCoverPatches.h"
#include "platform/sdl/SdlRasterWorker.h"
#include "platform/sdl/SdlRenderer.h"

struct SDL_Texture;
struct SDL_Surface;
using Uint8 = std::uint8_t;

namespace fw::sdl {

// SDL's software renderer copies a solid picture's rows with the C library's memcpy only when a
// row is an odd number of four-byte pixels long; an even row takes SDL's own 8- or 16-byte loop,
// a third slower, and slower still once scrolling leaves the rows off a 16-byte boundary (the
// hills and the road, almost every frame). So there a picture of an even width gets one more
// column, a copy of its last (a stretch that samples past the edge finds the edge), which is
// never drawn: every draw names the picture's own width. There the texture is also one whose
// pixels the screen's own blend can read (see ScreenBlend).
SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* surface, bool oddRows);

// The textures of each sprite id, rasterised from art/<name>.svg at the sizes the screen draws it
// at, so a picture is copied one to one rather than stretched every frame. A picture that cannot
// be had draws as a magenta block, so missing art is obvious but harmless.
class SpriteCache {
public:
    // The largest raster kept for one picture; bigger pictures are stretched when drawn. A
    // background at the canvas's own density (2360 px) fits, so it copies one to one, which the
    // software renderer does far faster than a stretch.
    static constexpr int kMaxSide = 4096;
    // Sizes kept of one picture; past them a picture drawn at yet another size (a pop that
    // scales it) is stretched from the nearest.
    static constexpr std::size_t kMostSizes = 4;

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
        std::uint64_t generation = 0;  // moves whenever the picture behind `texture` is made anew
        // Every pixel the same colour (a veil, the black layer): drawn as a filled rectangle of
        // `colour`, and only a pixel of it kept.
        bool uniform = false;
        Uint8 colour[4] = {0, 0, 0, 0};  // r, g, b, a
        // Where cutting is on and the picture is partly see-through: its solid and its blended
        // parts (the clear rest is never drawn). Null: draw it whole.
        std::shared_ptr<const std::vector<CoverPatch>> patches;
    };
    // The texture for `id`, good for drawing at `deviceWidth` x `deviceHeight` pixels.
    Raster Get(SpriteId id, int deviceWidth, int deviceHeight);
    // Has the picture rasterised at that size on the worker thread, before anyone asks for it
    // (the pictures of windows not shown yet). Does nothing once it is had or asked for.
    void Prepare(SpriteId id, int deviceWidth, int deviceHeight);
    // Makes the textures of prepared pictures the worker has finished, until the performance
    // counter reaches `until`, so a window's first frame finds them made. False when time ran out
    // with some still to take.
    bool TakePrepared(std::uint64_t until);
    // Gives back the textures of large pictures not drawn for kReleaseAfterFrames (the boards of a
    // window closed a while ago, the scenery of a location left) when the store keeps their
    // rasters: drawn again, they are read back as a prepared board is. `frame` is the renderer's
    // count; it also stamps the pictures drawn until the next call.
    void Release(std::uint64_t frame);
    // A minute at the display's pace: windows opened one after another share their boards, and a
    // board read back costs its window's first frame a few milliseconds.
    static constexpr std::uint64_t kReleaseAfterFrames = 3600;
    // Rasters are read from and kept in `store` from now on (null: always rasterised).
    void SetStore(std::shared_ptr<SpriteStore> store);
    // The output density changed: every picture rasterises again when next drawn.
    void Invalidate();
    // With this on, a picture of more than kLargePixels first shows from a quick quarter-size
    // raster (or from the same picture at another size) while the full one is made on a worker
    // thread, so the first frame (and a location's first frame) is not held up by scenery. Off,
    // every raster is made at once (screenshots).
    void SetProgressive(bool on) { progressive_ = on; }
    // Drawing through SDL's software renderer, where copying is what a frame spends its time on:
    // see-through pictures are cut into solid and blended parts as they are made, and textures
    // are laid out for SDL's quickest plain copy (see TextureOf). A GPU does neither for nothing.
    void SetSoftware(bool on) { software_ = on; }
    // The scenery's wide layers (hills and ground, near a million pixels each) lie above the line;
    // window panels, banners and the fixed sky (under 400 000) are drawn sharp from their first frame.
    static constexpr int kLargePixels = 1 << 19;
    // A picture prepared ahead at this many pixels or more (a window's board, a banner: a quarter
    // of a megabyte and up) is left in the store rather than held in memory until it shows: reading
    // it back costs a millisecond or two of its first frame, holding every window's boards costs
    // tens of megabytes. Icons and buttons stay in memory.
    static constexpr int kLeftInStorePixels = 1 << 16;

private:
    // One raster of a picture, at the size it was asked for.
    struct Size {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        std::uint64_t generation = 0;
        int width = 0, height = 0;   // of the texture, less any sliver left out
        int askedW = 0, askedH = 0;  // the raster size it was made for
        std::shared_future<SDL_Surface*> pending;  // the raster, being made on the worker thread
        bool failed = false;
        bool drawn = false;  // asked for by a frame, not only prepared
        bool inStore = false;  // prepared or released, and left in the store: read back when drawn
        std::uint64_t lastDrawn = 0;  // the renderer's frame, as last passed to Release
        bool uniform = false;
        Uint8 colour[4] = {0, 0, 0, 0};
        std::shared_ptr<const std::vector<CoverPatch>> patches;
    };
    struct Entry {
        bool read = false;    // the file has been looked for
        bool broken = false;  // missing or unreadable; drawn as the placeholder from now on
        std::string svg;
        std::vector<Size> sizes;
    };
    void Read(SpriteId id, Entry& entry);
    bool Rasterise(SpriteId id, Entry& entry, Size& size, int w, int h);
    bool Adopt(SpriteId id, Entry& entry, Size& size, SDL_Surface* surface, int w, int h);
    void Settle(SpriteId id, Entry& entry, Size& size, bool wait);
    void MarkBroken(SpriteId id, Entry& entry, const char* why);
    std::string NameOf(SpriteId id) const;
    Entry* EntryOf(SpriteId id);
    static void Clamp(int& w, int& h);
    Raster Of(const Size& size) const;

    SDL_Renderer* renderer_;
    std::filesystem::path artDir_;
    const SpriteCatalog& catalog_;
    DebugLog& log_;
    RenderStats& stats_;
    std::vector<Entry> entries_;
    SDL_Texture* placeholder_ = nullptr;
    bool progressive_ = false;
    bool software_ = false;
    std::uint64_t generations_ = 0;
    std::uint64_t frame_ = 0;
    std::shared_ptr<SpriteStore> store_;
    RasterWorker worker_;
};

}  // namespace fw::sdl
