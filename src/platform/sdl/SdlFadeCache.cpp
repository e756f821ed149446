#include "platform/sdl/SdlFadeCache.h"

#include "platform/sdl/SdlForgetUnused.h"
#include "platform/sdl/SdlPlainTexture.h"
#include "platform/sdl/SdlScreenBlend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fw::sdl {

namespace {
// Tinted pixels go into the copy this many bytes at a time: few calls, and the rows stay in cache.
constexpr std::size_t kTintBytes = 32 * 1024;
}  // namespace

FadeCache::~FadeCache() {
    for (Entry& e : entries_) SDL_DestroyTexture(e.baked);
    if (scratch_) SDL_DestroyTexture(scratch_);
}

// t / 255 for t = x × m of two bytes (at most 65025) is t × 0x8081 >> 23: the high half of a 16-bit
// product, shifted, so eight channels go at once. A fade alone (no tint) touches only the alpha.
// Both are checked against the division for every x and m.
void FadeCache::Modulate(const Uint32* from, Uint32* to, std::size_t count, SDL_Color mod) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i reciprocal = _mm_set1_epi16(static_cast<short>(0x8081));
    auto over255 = [&](__m128i t) { return _mm_srli_epi16(_mm_mulhi_epu16(t, reciprocal), 7); };
    if (mod.r == 255 && mod.g == 255 && mod.b == 255) {
        const __m128i colour = _mm_set1_epi32(0x00ffffff), fade = _mm_set1_epi32(mod.a);
        for (; i + 4 <= count; i += 4) {
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            const __m128i alpha = over255(_mm_mullo_epi16(_mm_srli_epi32(px, 24), fade));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                             _mm_or_si128(_mm_and_si128(px, colour), _mm_slli_epi32(alpha, 24)));
        }
    } else {
        const __m128i m = _mm_set_epi16(mod.a, mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r);
        const __m128i zero = _mm_setzero_si128();
        for (; i + 4 <= count; i += 4) {
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            const __m128i lo = over255(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), m));
            const __m128i hi = over255(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), m));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(lo, hi));
        }
    }
#endif
    const unsigned by[4] = {mod.r, mod.g, mod.b, mod.a};
    const auto* in = reinterpret_cast<const Uint8*>(from);
    auto* out = reinterpret_cast<Uint8*>(to);
    for (std::size_t b = i * 4; b < count * 4; ++b) out[b] = static_cast<Uint8>(in[b] * by[b % 4] / 255);
}

// Stretches the picture unmodulated (SDL's quick path) into the scratch target and reads it back
// as the untinted picture at its drawn size; makes the kept copy that size.
bool FadeCache::Stretch(Entry& e) {
    int w = 0, h = 0;
    if (e.baked) SDL_QueryTexture(e.baked, nullptr, nullptr, &w, &h);
    // A copy that shrinks (a tree squashed as it falls) keeps its texture while it is not more
    // than twice the size needed.
    const bool fits = w >= e.width && h >= e.height && w * h <= 2 * e.width * e.height;
    if (!e.baked || !fits) {
        if (e.baked) SDL_DestroyTexture(e.baked);
        e.baked = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, BlendableAccess(renderer_), e.width, e.height);
        if (!e.baked) return false;
        SDL_SetTextureBlendMode(e.baked, SDL_BLENDMODE_BLEND);
    }
    if (!scratch_ || scratchW_ < e.width || scratchH_ < e.height) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratchW_ = std::max(scratchW_, e.width), scratchH_ = std::max(scratchH_, e.height);
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, scratchW_, scratchH_);
        if (!scratch_) {
            scratchW_ = scratchH_ = 0;
            return false;
        }
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, scratch_) != 0) return false;
    const SDL_Rect place{0, 0, e.width, e.height};
    e.plain.resize(static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height));
    bool read = false;
    {
        const PlainTexture plain(e.source, SDL_BLENDMODE_NONE);
        read = SDL_RenderCopy(renderer_, e.source, &e.src, &place) == 0 &&
               SDL_RenderReadPixels(renderer_, &place, SDL_PIXELFORMAT_RGBA32, e.plain.data(), e.width * 4) == 0;
    }
    SDL_SetRenderTarget(renderer_, previous);
    ++stretched_;
    e.plainW = read ? e.width : 0, e.plainH = read ? e.height : 0;
    return read;
}

// Works the tint and fade into each pixel of the untinted picture, a few rows at a time, straight
// into the kept copy.
bool FadeCache::Bake(Entry& e) {
    if ((e.plainW != e.width || e.plainH != e.height) && !Stretch(e)) return false;
    const std::size_t width = static_cast<std::size_t>(e.width);
    const int rows = static_cast<int>(std::max<std::size_t>(1, kTintBytes / 4 / width));
    rows_.resize(width * static_cast<std::size_t>(std::min(rows, e.height)));
    for (int y = 0; y < e.height; y += rows) {
        const int n = std::min(rows, e.height - y);
        Modulate(e.plain.data() + width * static_cast<std::size_t>(y), rows_.data(), width * static_cast<std::size_t>(n),
                 e.mod);
        const SDL_Rect part{0, y, e.width, n};
        if (SDL_UpdateTexture(e.baked, &part, rows_.data(), e.width * 4) != 0) return false;
    }
    return true;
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
        entries_.push_back({texture, version, src, 0, 0, {}, nullptr, frame});
        found = entries_.end() - 1;
    }
    Entry& e = *found;
    e.lastUsed = frame;
    if (!e.baked || e.width != dst.w || e.height != dst.h || e.mod.r != mod.r || e.mod.g != mod.g ||
        e.mod.b != mod.b || e.mod.a != mod.a) {
        e.width = dst.w, e.height = dst.h, e.mod = mod;
        if (!Bake(e)) {
            if (e.baked) SDL_DestroyTexture(e.baked);
            entries_.erase(found);
            return false;
        }
    }
    const SDL_Rect whole{0, 0, e.width, e.height};
    return (blend_ ? blend_->Copy(e.baked, &whole, dst) : SDL_RenderCopy(renderer_, e.baked, &whole, &dst)) == 0;
}

void FadeCache::Forget(std::uint64_t frame) {
    ForgetUnused(entries_, frame, kForgetAfterFrames, [](const Entry& e) { return e.baked; });
    if (entries_.empty() && scratch_) {
        SDL_DestroyTexture(scratch_);
        scratch_ = nullptr;
        scratchW_ = scratchH_ = 0;
    }
}

}  // namespace fw::sdl
