#include "platform/sdl/SdlSpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace fw::sdl {

namespace {
// Scenery fills its whole picture, and copying it without blending is several times cheaper. The
// rasteriser rounds the size up, leaving a last row or column that the picture only partly covers;
// on tiles laid edge to edge that sliver shows as a seam. A picture solid everywhere else is solid:
// the sliver takes the colours of its neighbours, so the whole raster copies one to one (a
// raster one pixel short of its place would be stretched, which the software renderer does slowly).
struct SolidArea {
    bool opaque = false;
    int width = 0, height = 0;  // the part of the raster to draw
};

SolidArea FindSolidArea(SDL_Surface* s) {
    SolidArea area{false, s->w, s->h};
    if (s->format->BytesPerPixel != 4 || s->format->Amask == 0 || SDL_MUSTLOCK(s) || s->w < 2 || s->h < 2)
        return area;
    const Uint32 a = s->format->Amask;
    auto row = [s](int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); };
    for (int y = 0; y + 1 < s->h; ++y) {
        const Uint32* p = row(y);
        for (int x = 0; x + 1 < s->w; ++x)
            if ((p[x] & a) != a) return area;
    }
    for (int y = 0; y < s->h; ++y) row(y)[s->w - 1] = row(y)[s->w - 2];
    std::copy_n(row(s->h - 2), s->w, row(s->h - 1));
    area.opaque = true;
    return area;
}
// Rasterises an SVG document; touches nothing shared, so it may run on any thread.
SDL_Surface* RasteriseSvg(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    return surface;
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path artDir, const SpriteCatalog& catalog,
                         DebugLog& log, RenderStats& stats)
    : renderer_(renderer), artDir_(std::move(artDir)), catalog_(catalog), log_(log), stats_(stats) {
    // Pure magenta: nothing in the forest is that colour, and tints still show through it.
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32)) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
        placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
    }
    if (placeholder_) SDL_SetTextureBlendMode(placeholder_, SDL_BLENDMODE_BLEND);
    entries_.reserve(std::max<std::size_t>(64, catalog_.size()));
}

SpriteCache::~SpriteCache() {
    for (Entry& e : entries_) {
        if (e.pending.valid()) SDL_FreeSurface(e.pending.get());
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

std::string SpriteCache::NameOf(SpriteId id) const {
    if (id >= 0 && static_cast<std::size_t>(id) < catalog_.size()) return catalog_.Name(id);
    std::string unnamed = "sprite ";
    unnamed += std::to_string(id);
    return unnamed;
}

void SpriteCache::MarkBroken(SpriteId id, Entry& entry, const char* why) {
    entry.broken = true;
    entry.svg.clear();
    entry.svg.shrink_to_fit();
    std::string line = "art: " + NameOf(id) + ": " + why + "; drawing a placeholder";
    if (const char* e = SDL_GetError(); e && *e) line += std::string(" (") + e + ")";
    log_.Log(line);
}

void SpriteCache::Read(SpriteId id, Entry& entry) {
    entry.read = true;
    if (id < 0 || static_cast<std::size_t>(id) >= catalog_.size()) {
        SDL_ClearError();
        MarkBroken(id, entry, "no such sprite id");
        return;
    }
    std::ifstream in(artDir_ / (catalog_.Name(id) + ".svg"), std::ios::binary);
    if (in) entry.svg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    SDL_ClearError();
    if (!in && entry.svg.empty())
        MarkBroken(id, entry, "file not found");
    else if (entry.svg.empty())
        MarkBroken(id, entry, "file is empty");
}

bool SpriteCache::Rasterise(SpriteId id, Entry& entry, int w, int h) {
    SDL_ClearError();
    return Adopt(id, entry, RasteriseSvg(entry.svg, w, h), w, h);
}

// Settles a raster made on a worker: takes it when it is done (or, with `wait`, once it is).
void SpriteCache::Settle(SpriteId id, Entry& entry, bool wait) {
    if (!entry.pending.valid()) return;
    if (!wait && entry.pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    SDL_ClearError();
    Adopt(id, entry, entry.pending.get(), entry.pendingW, entry.pendingH);
}

// Makes the texture of a freshly rasterised surface (main thread) and frees the surface.
bool SpriteCache::Adopt(SpriteId id, Entry& entry, SDL_Surface* surface, int w, int h) {
    if (!surface) {
        MarkBroken(id, entry, "cannot rasterise the SVG");
        return false;
    }
    const SolidArea area = FindSolidArea(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        // Out of texture memory is not the art's fault: keep the old raster and try no more.
        log_.Log("art: " + NameOf(id) + ": cannot make a texture (" + SDL_GetError() + ")");
        entry.askedW = std::max(entry.askedW, w);
        entry.askedH = std::max(entry.askedH, h);
        return entry.texture != nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = texture;
    entry.opaque = area.opaque;
    entry.width = area.width;
    entry.height = area.height;
    entry.askedW = w;
    entry.askedH = h;
    ++stats_.spritesRasterised;
    return true;
}

SpriteCache::Raster SpriteCache::Get(SpriteId id, int w, int h) {
    const Raster placeholder{placeholder_, 4, 4};
    if (id < 0) return placeholder;
    auto index = static_cast<std::size_t>(id);
    if (index >= entries_.size()) entries_.resize(index + 1);
    Entry& entry = entries_[index];
    if (!entry.read) Read(id, entry);
    if (entry.broken) return placeholder;

    w = std::max(w, 1);
    h = std::max(h, 1);
    if (int longer = std::max(w, h); longer > kMaxSide) {
        double k = static_cast<double>(kMaxSide) / longer;
        w = std::max(1, static_cast<int>(std::lround(w * k)));
        h = std::max(1, static_cast<int>(std::lround(h * k)));
    }
    Settle(id, entry, !progressive_);
    if (entry.broken) return placeholder;
    // Growing by a few percent is not worth a new raster; the stretch is invisible.
    bool tooSmall = w * 10 > entry.askedW * 11 || h * 10 > entry.askedH * 11;
    if ((!entry.texture || tooSmall) && !entry.pending.valid()) {
        int askW = std::max(w, entry.texture ? entry.askedW : 0);
        int askH = std::max(h, entry.texture ? entry.askedH : 0);
        if (progressive_ && askW * askH > kLargePixels) {
            // A quarter-size stand-in now (a sixteenth of the work), the real raster when ready.
            if (!entry.texture) Rasterise(id, entry, std::max(1, askW / 4), std::max(1, askH / 4));
            entry.pendingW = askW;
            entry.pendingH = askH;
            entry.pending = std::async(std::launch::async, [svg = entry.svg, askW, askH] {
                return RasteriseSvg(svg, askW, askH);
            });
            return entry.texture ? Raster{entry.texture, entry.width, entry.height, entry.opaque} : placeholder;
        }
        if (!Rasterise(id, entry, askW, askH))
            return entry.texture ? Raster{entry.texture, entry.width, entry.height, entry.opaque} : placeholder;
    }
    return {entry.texture, entry.width, entry.height, entry.opaque};
}

void SpriteCache::Invalidate() {
    for (Entry& e : entries_) {
        if (e.pending.valid()) SDL_FreeSurface(e.pending.get());
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
        e.askedW = e.askedH = 0;
    }
}

}  // namespace fw::sdl
