#include "platform/sdl/SdlComposeCache.h"

#include <algorithm>

#include "platform/sdl/SdlForgetUnused.h"
#include "platform/sdl/SdlPlainTexture.h"
#include "platform/sdl/SdlSpriteCache.h"

namespace fw::sdl {

namespace {
// Composed copies are told apart from rasters by a version of their own range, so a texture
// freed and made again at the same address never passes for the old one.
constexpr std::uint64_t kFirstVersion = std::uint64_t{1} << 62;

bool Same(const ComposeCache::Layers& a, const ComposeCache::Layers& b) {
    return a.below == b.below && a.belowVersion == b.belowVersion && a.over == b.over &&
           a.overVersion == b.overVersion && a.overWidth == b.overWidth && a.overHeight == b.overHeight &&
           a.at.x == b.at.x && a.at.y == b.at.y && a.belowPart.x == b.belowPart.x && a.belowPart.y == b.belowPart.y &&
           a.belowPart.w == b.belowPart.w && a.belowPart.h == b.belowPart.h;
}

// Copies `texture` unmodulated under `mode`, leaving its own settings as they were.
void CopyPlain(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_BlendMode mode) {
    const PlainTexture plain(texture, mode);
    SDL_RenderCopy(renderer, texture, &src, &dst);
}
}  // namespace

ComposeCache::~ComposeCache() {
    for (Entry& e : entries_) SDL_DestroyTexture(e.composed.texture);
}

// The picture below is drawn into a scratch target at its place, read back, the picture over it
// blended on by SDL itself (so the composed pixels are the very ones a frame's blend makes) and
// read back, then the picture over it alone; each pixel takes the blend where the one below is
// solid, the picture alone elsewhere, nothing where the picture is clear.
bool ComposeCache::Make(const Layers& l, Composed& out) {
    const int w = l.overWidth, h = l.overHeight;
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMostPixels) return false;
    // Made once in a long while: the scratch target is not worth its memory between.
    SDL_Texture* scratch = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!scratch) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, scratch) != 0) {
        SDL_DestroyTexture(scratch);
        return false;
    }
    const auto n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<Uint32> below(n), blended(n), alone(n);
    const SDL_Rect whole{0, 0, w, h};
    const SDL_Rect belowAt{l.belowPart.x - l.at.x, l.belowPart.y - l.at.y, l.belowPart.w, l.belowPart.h};
    auto clear = [&] {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer_);
    };
    auto read = [&](std::vector<Uint32>& into) {
        return SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_RGBA32, into.data(), w * 4) == 0;
    };
    clear();
    CopyPlain(renderer_, l.below, l.belowPart, belowAt, SDL_BLENDMODE_NONE);
    bool ok = read(below);
    CopyPlain(renderer_, l.over, whole, whole, SDL_BLENDMODE_BLEND);
    ok = ok && read(blended);
    clear();
    CopyPlain(renderer_, l.over, whole, whole, SDL_BLENDMODE_NONE);
    ok = ok && read(alone);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_DestroyTexture(scratch);
    if (!ok) return false;

    // Bytes in memory are r, g, b, a whatever the machine's order of a word. SDL's blend leaves
    // a solid pixel a step short of solid (254); it is solid, and copied as such.
    auto* out8 = reinterpret_cast<Uint8*>(alone.data());
    const auto* below8 = reinterpret_cast<const Uint8*>(below.data());
    for (std::size_t i = 0; i < n; ++i) {
        if (out8[4 * i + 3] == 0) {
            alone[i] = 0;
        } else if (below8[4 * i + 3] == 255) {
            alone[i] = blended[i];
            out8[4 * i + 3] = 255;
        }
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(alone.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    out.patches = static_cast<long long>(w) * h >= kLeastCutPixels ? CutByCover(surface, w, h) : nullptr;
    out.texture = TextureOf(renderer_, surface, true);
    SDL_FreeSurface(surface);
    if (!out.texture) return false;
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    out.version = kFirstVersion + ++made_;
    return true;
}

void ComposeCache::Forget(std::uint64_t frame) {
    ForgetUnused(entries_, frame, kForgetAfterFrames, [](const Entry& e) { return e.composed.texture; });
}

ComposeCache::Composed ComposeCache::Get(const Layers& layers, std::uint64_t frame) {
    for (Entry& e : entries_)
        if (Same(e.layers, layers)) {
            e.lastUsed = frame;
            return e.composed;
        }
    // A copy handed out this frame is drawn later in it: never given back before then.
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
    if (entries_.size() >= kMostKept && oldest->lastUsed == frame) return {};
    Composed made;
    if (!Make(layers, made)) return {};
    if (entries_.size() >= kMostKept) {
        SDL_DestroyTexture(oldest->composed.texture);
        entries_.erase(oldest);
    }
    entries_.push_back({layers, made, frame});
    return made;
}

}  // namespace fw::sdl
