#include "platform/sdl/SdlSpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/sdl/SdlScreenBlend.h"
#include "platform/sdl/SdlSpriteStore.h"

#include <algorithm>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif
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

// A picture of one colour only (a veil, the black layer) needs no more than a pixel of it: its
// colour as r, g, b, a, or false.
bool UniformColour(SDL_Surface* s, Uint8 (&colour)[4]) {
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s) || s->w < 1 || s->h < 1) return false;
    const Uint32 first = *static_cast<const Uint32*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (p[x] != first) return false;
    }
    SDL_GetRGBA(first, s->format, &colour[0], &colour[1], &colour[2], &colour[3]);
    return true;
}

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
// What the worker made, or null when the job was dropped before it ran.
SDL_Surface* Take(std::shared_future<SDL_Surface*>& pending) {
    if (!pending.valid()) return nullptr;
    SDL_Surface* surface = nullptr;
    try {
        surface = pending.get();
    } catch (const std::future_error&) {
    }
    pending = {};
    return surface;
}
}  // namespace

SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* s, bool oddRows) {
    return BlendableTexture(renderer, s, oddRows && s->w % 2 == 0);
}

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
    worker_.Drop();
    for (Entry& e : entries_)
        for (Size& size : e.sizes) {
            if (SDL_Surface* surface = Take(size.pending)) SDL_FreeSurface(surface);
            if (size.texture) SDL_DestroyTexture(size.texture);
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

SpriteCache::Entry* SpriteCache::EntryOf(SpriteId id) {
    if (id < 0) return nullptr;
    auto index = static_cast<std::size_t>(id);
    if (index >= entries_.size()) entries_.resize(index + 1);
    Entry& entry = entries_[index];
    if (!entry.read) Read(id, entry);
    return entry.broken ? nullptr : &entry;
}

void SpriteCache::Clamp(int& w, int& h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (int longer = std::max(w, h); longer > kMaxSide) {
        double k = static_cast<double>(kMaxSide) / longer;
        w = std::max(1, static_cast<int>(std::lround(w * k)));
        h = std::max(1, static_cast<int>(std::lround(h * k)));
    }
}

SpriteCache::Raster SpriteCache::Of(const Size& size) const {
    Raster r{size.texture, size.width, size.height, size.opaque, size.generation, size.uniform};
    std::copy(std::begin(size.colour), std::end(size.colour), std::begin(r.colour));
    r.patches = size.patches;
    return r;
}

bool SpriteCache::Rasterise(SpriteId id, Entry& entry, Size& size, int w, int h) {
    SDL_ClearError();
    return Adopt(id, entry, size, store_ ? store_->Raster(entry.svg, w, h) : RasteriseSvg(entry.svg, w, h), w, h);
}

// Settles a raster made on the worker: takes it when it is done (or, with `wait`, once it is).
void SpriteCache::Settle(SpriteId id, Entry& entry, Size& size, bool wait) {
    if (!size.pending.valid()) return;
    if (!wait && size.pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    SDL_ClearError();
    SDL_Surface* made = Take(size.pending);
    if (!made && size.inStore) return;  // left in the store (or not made: then it fails when read)
    Adopt(id, entry, size, made, size.askedW, size.askedH);
}

// Makes the texture of a freshly rasterised surface (main thread) and frees the surface.
bool SpriteCache::Adopt(SpriteId id, Entry& entry, Size& size, SDL_Surface* surface, int w, int h) {
    size.askedW = w;
    size.askedH = h;
    if (!surface) {
        if (!size.texture) {
            MarkBroken(id, entry, "cannot rasterise the SVG");
            return false;
        }
        return true;
    }
    Uint8 colour[4];
    const bool uniform = UniformColour(surface, colour);
    if (uniform && (surface->w > 1 || surface->h > 1)) {
        SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        if (pixel) {
            SDL_FillRect(pixel, nullptr, SDL_MapRGBA(pixel->format, colour[0], colour[1], colour[2], colour[3]));
            SDL_FreeSurface(surface);
            surface = pixel;
        }
    }
    const SolidArea area = FindSolidArea(surface);
    std::shared_ptr<const std::vector<CoverPatch>> patches;
    if (software_ && !area.opaque && !uniform && static_cast<long long>(area.width) * area.height >= kLeastCutPixels)
        patches = CutByCover(surface, area.width, area.height);
    SDL_Texture* texture = TextureOf(renderer_, surface, software_);
    SDL_FreeSurface(surface);
    if (!texture) {
        // Out of texture memory is not the art's fault: keep the old raster and try no more.
        log_.Log("art: " + NameOf(id) + ": cannot make a texture (" + SDL_GetError() + ")");
        size.failed = true;
        return size.texture != nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (size.texture) SDL_DestroyTexture(size.texture);
    size.texture = texture;
    size.opaque = area.opaque || (uniform && colour[3] == 255);
    size.uniform = uniform;
    size.patches = std::move(patches);
    std::copy(std::begin(colour), std::end(colour), std::begin(size.colour));
    size.generation = ++generations_;
    size.width = area.width;
    size.height = area.height;
    ++stats_.spritesRasterised;
    return true;
}

void SpriteCache::SetStore(std::shared_ptr<SpriteStore> store) {
    store_ = store;
    worker_.SetStore(std::move(store));
}

void SpriteCache::Prepare(SpriteId id, int w, int h) {
    Entry* entry = EntryOf(id);
    if (!entry) return;
    Clamp(w, h);
    for (const Size& size : entry->sizes)
        if (size.askedW == w && size.askedH == h) return;
    if (entry->sizes.size() >= 2 * kMostSizes) return;
    Size& size = entry->sizes.emplace_back();
    size.askedW = w;
    size.askedH = h;
    size.inStore = store_ && static_cast<long long>(w) * h >= kLeftInStorePixels;
    size.pending = worker_.Rasterise(entry->svg, w, h, size.inStore);
}

bool SpriteCache::TakePrepared(std::uint64_t until) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.broken) continue;
        for (Size& size : entry.sizes) {
            if (!size.pending.valid() || size.pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                continue;
            if (SDL_GetPerformanceCounter() >= until) return false;
            Settle(static_cast<SpriteId>(i), entry, size, false);
            if (entry.broken) break;
        }
    }
    return true;
}

SpriteCache::Raster SpriteCache::Get(SpriteId id, int w, int h) {
    const Raster placeholder{placeholder_, 4, 4};
    Entry* found = EntryOf(id);
    if (!found) return placeholder;
    Entry& entry = *found;
    Clamp(w, h);

    Size* exact = nullptr;
    for (Size& size : entry.sizes)
        if (size.askedW == w && size.askedH == h) exact = &size;
    if (exact) {
        exact->drawn = true;
        exact->lastDrawn = frame_;
        Settle(id, entry, *exact, !progressive_);
        if (entry.broken) return placeholder;
        if (exact->texture) return Of(*exact);
        // Prepared and kept on disk: read back now, in the frame that first shows it.
        if (exact->inStore && !exact->pending.valid()) {
            if (!Rasterise(id, entry, *exact, w, h)) return placeholder;
            return Of(*exact);
        }
    }
    // The nearest size had: the smallest that is larger, else the largest.
    Size* nearest = nullptr;
    for (Size& size : entry.sizes) {
        if (!size.texture) continue;
        const bool larger = size.askedW >= w && size.askedH >= h;
        const bool nearestLarger = nearest && nearest->askedW >= w && nearest->askedH >= h;
        if (!nearest || (larger && (!nearestLarger || size.askedW < nearest->askedW)) ||
            (!larger && !nearestLarger && size.askedW > nearest->askedW))
            nearest = &size;
    }
    const auto drawnSizes = std::count_if(entry.sizes.begin(), entry.sizes.end(), [](const Size& s) { return s.drawn; });
    if (nearest && (exact || static_cast<std::size_t>(drawnSizes) >= kMostSizes)) {
        nearest->lastDrawn = frame_;  // standing in: kept while it does
        return Of(*nearest);
    }
    if (exact) {
        // Prepared but asked for before the worker got to it, with nothing to stand in: made now
        // rather than waiting behind the worker's queue.
        if (!Rasterise(id, entry, *exact, w, h)) return placeholder;
        return Of(*exact);
    }
    if (static_cast<std::size_t>(drawnSizes) >= kMostSizes) return placeholder;

    // A kept raster is read at once: far quicker than even the quarter-size stand-in.
    if (progressive_ && w * h > kLargePixels && !(store_ && store_->Has(entry.svg, w, h))) {
        // Another size of it, or a quarter-size stand-in now (a sixteenth of the work), the real
        // raster when ready. The stand-in is found again by its place: adding a size may move them all.
        const auto standIn = nearest ? nearest - entry.sizes.data() : -1;
        Size& size = entry.sizes.emplace_back();
        size.askedW = w;
        size.askedH = h;
        size.drawn = true;
        size.lastDrawn = frame_;
        size.pending = worker_.Rasterise(entry.svg, w, h);
        if (standIn >= 0) {
            Size& other = entry.sizes[static_cast<std::size_t>(standIn)];
            other.lastDrawn = frame_;
            return Of(other);
        }
        Size& quick = entry.sizes.back();
        SDL_ClearError();
        SDL_Surface* surface = RasteriseSvg(entry.svg, std::max(1, w / 4), std::max(1, h / 4));
        if (!Adopt(id, entry, quick, surface, w, h)) return placeholder;
        quick.generation = ++generations_;
        return Of(quick);
    }
    Size& size = entry.sizes.emplace_back();
    size.drawn = true;
    size.lastDrawn = frame_;
    if (!Rasterise(id, entry, size, w, h)) return placeholder;
    return Of(size);
}

void SpriteCache::Release(std::uint64_t frame) {
    frame_ = frame;
    if (!store_) return;
    bool released = false;
    for (Entry& entry : entries_)
        for (Size& size : entry.sizes) {
            if (!size.texture || !size.drawn || size.uniform || size.pending.valid() ||
                frame - size.lastDrawn <= kReleaseAfterFrames ||
                static_cast<long long>(size.askedW) * size.askedH < kLeftInStorePixels ||
                !store_->Has(entry.svg, size.askedW, size.askedH))
                continue;
            SDL_DestroyTexture(size.texture);
            size.texture = nullptr;
            size.inStore = true;
            released = true;
        }
#ifdef __GLIBC__
    // The allocator keeps freed pages for the next allocation; a released board's megabytes are
    // handed back to the system instead, or the session would hold them all the same.
    if (released) malloc_trim(0);
#else
    (void)released;  // other C libraries give freed pages back on their own terms
#endif
}

void SpriteCache::Invalidate() {
    // What waits in the worker's queue is for the old density: dropped, not waited for (the queue
    // may hold every picture of the game).
    worker_.Drop();
    for (Entry& e : entries_) {
        for (Size& size : e.sizes) {
            if (SDL_Surface* surface = Take(size.pending)) SDL_FreeSurface(surface);
            if (size.texture) SDL_DestroyTexture(size.texture);
        }
        e.sizes.clear();
    }
}

}  // namespace fw::sdl
