/*
 * Draws tinted or faded pictures from baked copies, one per source texture, version and source
 * rectangle. Draw looks the entry up and has Bake redo its pixels when the size or the modulation
 * differs from last time, then blends the copy onto the current target. Bakes share one scratch
 * target and one pixel buffer, so neither holds anything between calls. Forget drops entries by
 * the frame Draw last stamped on them.
 */
#include "platform/sdl/SdlFadeCache.h"

#include "platform/sdl/SdlForgetUnused.h"
#include "platform/sdl/SdlPlainTexture.h"
#include "platform/sdl/SdlScreenBlend.h"

#include <algorithm>

namespace fw::sdl {

FadeCache::~FadeCache() {
    // Only the baked copies and the scratch target are owned here; source textures are left alone.
    // Destroying an SDL renderer frees its textures, so the cache must go first.
    for (Entry& e : entries_) SDL_DestroyTexture(e.baked);
    if (scratch_) SDL_DestroyTexture(scratch_);
}

// Stretches the picture into the scratch target unmodulated (SDL's quick path), reads it back,
// works the tint and fade into each pixel as SDL's modulation does, and keeps the result.
bool FadeCache::Bake(Entry& e) {
    if (!scratch_ || scratchW_ < e.width || scratchH_ < e.height) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        // Each side grows on its own: 100x40 followed by 30x90 gives 100x90.
        scratchW_ = std::max(scratchW_, e.width), scratchH_ = std::max(scratchH_, e.height);
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, scratchW_, scratchH_);
        if (!scratch_) {
            // Zeroed so that the next bake does not count on a size that was never made.
            scratchW_ = scratchH_ = 0;
            return false;
        }
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, scratch_) != 0) return false;
    const SDL_Rect place{0, 0, e.width, e.height};
    pixels_.resize(static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height));
    bool read = false;
    {
        const PlainTexture plain(e.source, SDL_BLENDMODE_NONE);
        read = SDL_RenderCopy(renderer_, e.source, &e.src, &place) == 0 &&
               SDL_RenderReadPixels(renderer_, &place, SDL_PIXELFORMAT_RGBA32, pixels_.data(), e.width * 4) == 0;
    }
    // Put back before `read` is checked, so a failed copy also leaves the caller's target in
    // place.
    SDL_SetRenderTarget(renderer_, previous);
    if (!read) return false;

    // Bytes in memory are r, g, b, a whatever the machine's order of a word.
    auto* bytes = reinterpret_cast<Uint8*>(pixels_.data());
    const unsigned mr = e.mod.r, mg = e.mod.g, mb = e.mod.b, ma = e.mod.a;
    for (std::size_t i = 0, n = pixels_.size() * 4; i < n; i += 4) {
        // Rounds down: 200 under a modulation of 128 gives 25600 / 255 = 100, and 255 changes
        // nothing.
        bytes[i] = static_cast<Uint8>(bytes[i] * mr / 255);
        bytes[i + 1] = static_cast<Uint8>(bytes[i + 1] * mg / 255);
        bytes[i + 2] = static_cast<Uint8>(bytes[i + 2] * mb / 255);
        bytes[i + 3] = static_cast<Uint8>(bytes[i + 3] * ma / 255);
    }
    int w = 0, h = 0;
    if (e.baked) SDL_QueryTexture(e.baked, nullptr, nullptr, &w, &h);
    // A fade at a steady size rewrites the same texture instead of making one each frame.
    if (!e.baked || w != e.width || h != e.height) {
        if (e.baked) SDL_DestroyTexture(e.baked);
        e.baked = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, BlendableAccess(renderer_), e.width, e.height);
        if (!e.baked) return false;
        SDL_SetTextureBlendMode(e.baked, SDL_BLENDMODE_BLEND);
    }
    return SDL_UpdateTexture(e.baked, nullptr, pixels_.data(), e.width * 4) == 0;
}

bool FadeCache::Draw(SDL_Texture* texture, std::uint64_t version, const SDL_Rect& src, const SDL_Rect& dst,
                     SDL_Color mod, std::uint64_t frame) {
    if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return false;
    auto same = [&](const Entry& e) {
        return e.source == texture && e.version == version && e.src.x == src.x && e.src.y == src.y &&
               e.src.w == src.w && e.src.h == src.h;
    };
    auto found = std::find_if(entries_.begin(), entries_.end(), same);
    if (found == entries_.end()) {
        // The null `baked` makes the test below bake a new entry.
        entries_.push_back({texture, version, src, 0, 0, {}, nullptr, frame});
        found = entries_.end() - 1;
    }
    Entry& e = *found;
    e.lastUsed = frame;
    if (!e.baked || e.width != dst.w || e.height != dst.h || e.mod.r != mod.r || e.mod.g != mod.g ||
        e.mod.b != mod.b || e.mod.a != mod.a) {
        e.width = dst.w, e.height = dst.h, e.mod = mod;
        if (!Bake(e)) {
            // The entry already carries the new size and tint, so if kept it would match next time
            // and show old pixels.
            if (e.baked) SDL_DestroyTexture(e.baked);
            entries_.erase(found);
            return false;
        }
    }
    return (blend_ ? blend_->Copy(e.baked, nullptr, dst) : SDL_RenderCopy(renderer_, e.baked, nullptr, &dst)) == 0;
}

void FadeCache::Forget(std::uint64_t frame) {
    ForgetUnused(entries_, frame, kForgetAfterFrames, [](const Entry& e) { return e.baked; });
}

}  // namespace fw::sdl
