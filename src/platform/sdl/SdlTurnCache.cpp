#include "platform/sdl/SdlTurnCache.h"

#include "platform/sdl/SdlForgetUnused.h"
#include "platform/sdl/SdlPlainTexture.h"
#include "platform/sdl/SdlScreenBlend.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fw::sdl {

TurnCache::~TurnCache() {
    for (auto& e : entries_) SDL_DestroyTexture(e.turned);
}

bool TurnCache::Fit(const SDL_FRect& dst, SDL_FPoint pivot, float degrees, float scale, Shape& shape) {
    if (!(scale > 0)) return false;
    shape = {static_cast<int>(std::lround(dst.w * scale)), static_cast<int>(std::lround(dst.h * scale)),
             static_cast<int>(std::lround(pivot.x * scale)), static_cast<int>(std::lround(pivot.y * scale)),
             static_cast<int>(std::lround(degrees))};
    return shape.width > 0 && shape.height > 0;
}

TurnCache::Entry* TurnCache::Find(SDL_Texture* texture, const SDL_Rect& src, const Shape& shape, bool flip) {
    for (auto& e : entries_)
        if (e.source == texture && e.degrees == shape.degrees && e.flip == flip && e.width == shape.width &&
            e.height == shape.height && e.pivotX == shape.pivotX && e.pivotY == shape.pivotY && e.src.x == src.x &&
            e.src.y == src.y && e.src.w == src.w && e.src.h == src.h)
            return &e;
    return nullptr;
}

TurnCache::Entry* TurnCache::Make(SDL_Texture* texture, const SDL_Rect& src, const Shape& shape, bool flip) {
    const int w = shape.width, h = shape.height, px = shape.pivotX, py = shape.pivotY, degrees = shape.degrees;
    // Making a copy draws into a texture of its own, and coming back to a texture target leaves
    // that target at a scale of one: the caller's scale is put back.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    // The turned picture's bounding box around the pivot.
    const double a = -degrees * std::numbers::pi / 180.0;  // screen y points down, so counter-clockwise is negative
    const double c = std::cos(a), s = std::sin(a);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (auto [cx, cy] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}}) {
        double x = cx - px, y = cy - py;
        double rx = x * c - y * s, ry = x * s + y * c;
        minX = std::min(minX, rx), maxX = std::max(maxX, rx);
        minY = std::min(minY, ry), maxY = std::max(maxY, ry);
    }
    const int left = static_cast<int>(std::floor(minX)) - 1, top = static_cast<int>(std::floor(minY)) - 1;
    const int tw = static_cast<int>(std::ceil(maxX)) + 1 - left, th = static_cast<int>(std::ceil(maxY)) + 1 - top;

    // In the picture's own pixel format: blending between two formats takes SDL's slow path.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    SDL_Texture* turned = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, tw, th);
    if (!turned) {
        SDL_RenderSetScale(renderer_, scaleX, scaleY);
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, turned) != 0) {
        SDL_DestroyTexture(turned);
        SDL_RenderSetScale(renderer_, scaleX, scaleY);
        return nullptr;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Blended onto a clear texture: the software renderer turns unblended pictures fifteen times
    // slower. The copy's half-covered rim pixels come out a little darker, on an outline that
    // is dark already.
    {
        const PlainTexture plain(texture, SDL_BLENDMODE_BLEND);
        SDL_Rect place{-left - px, -top - py, w, h};
        SDL_Point centre{px, py};
        SDL_RenderCopyEx(renderer_, texture, &src, &place, -static_cast<double>(degrees), &centre,
                         flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_BLEND);
    turned = BlendableCopyOfTarget(renderer_, turned);
    entries_.push_back({texture, src, w, h, px, py, degrees, flip, turned, {-left, -top}, 0});
    ++stats_.turnsMade;
    SDL_RenderSetScale(renderer_, scaleX, scaleY);
    return &entries_.back();
}

bool TurnCache::Draw(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_FPoint pivot,
                     float degrees, bool flip, std::uint64_t frame, float scale) {
    Shape shape{};
    if (!Fit(dst, pivot, degrees, scale, shape)) return false;
    Entry* e = Find(texture, src, shape, flip);
    if (!e) e = Make(texture, src, shape, flip);
    if (!e) return false;
    e->lastUsed = frame;
    Uint8 r, g, b, alpha;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &alpha);
    SDL_SetTextureColorMod(e->turned, r, g, b);
    SDL_SetTextureAlphaMod(e->turned, alpha);
    int tw = 0, th = 0;
    SDL_QueryTexture(e->turned, nullptr, nullptr, &tw, &th);
    // The pivot lands on the same screen point as in the unturned picture. Placed in device pixels
    // at a scale of one: a copy at its own size is a plain blend, never a stretch.
    SDL_Rect out{static_cast<int>(std::lround((dst.x + pivot.x) * scale)) - e->origin.x,
                 static_cast<int>(std::lround((dst.y + pivot.y) * scale)) - e->origin.y, tw, th};
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_RenderSetScale(renderer_, 1, 1);
    if (blend_)
        blend_->Copy(e->turned, nullptr, out);
    else
        SDL_RenderCopy(renderer_, e->turned, nullptr, &out);
    SDL_RenderSetScale(renderer_, scaleX, scaleY);
    return true;
}

bool TurnCache::MakeAhead(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_FPoint pivot,
                          int degrees, bool flip, std::uint64_t frame, float scale) {
    Shape shape{};
    if (!Fit(dst, pivot, static_cast<float>(degrees), scale, shape)) return false;
    // A copy kept already is left as it is: asking ahead is no use, so it is let go as before.
    if (Find(texture, src, shape, flip)) return true;
    Entry* e = Make(texture, src, shape, flip);
    if (!e) return false;
    e->lastUsed = frame;
    ++stats_.turnsMadeAhead;
    return true;
}

void TurnCache::Forget(std::uint64_t frame) {
    ForgetUnused(entries_, frame, kForgetAfterFrames, [](const Entry& e) { return e.turned; });
}

}  // namespace fw::sdl
