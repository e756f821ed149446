/*
 * Copies pictures onto the software renderer's screen by blending pixels directly, and makes the
 * textures that allow it. Copy tries Blend first and hands the work to SDL_RenderCopy whenever
 * Blend returns false, so a refusal costs speed and not the picture. Blend reads a texture by
 * locking it, which is why it accepts streaming textures alone; BlendableTexture and
 * BlendableCopyOfTarget produce those on a software renderer. The pair of pixel layouts last seen
 * and its blend order are remembered between copies.
 */
#include "platform/sdl/SdlScreenBlend.h"

#include <algorithm>
#include <cstddef>

namespace fw::sdl {

namespace {
// A failed query counts as not software, which leaves every copy to SDL.
bool Software(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The order depends on the full channel description, so one is allocated from the format number
// for the comparison. If that fails, None sends the copy to SDL.
BlendOrder OrderOf(Uint32 picture, const SDL_PixelFormat& screen) {
    SDL_PixelFormat* format = SDL_AllocFormat(picture);
    if (!format) return BlendOrder::None;
    const BlendOrder order = BlendOrderOf(*format, screen);
    SDL_FreeFormat(format);
    return order;
}
}  // namespace

ScreenBlend::ScreenBlend(SDL_Renderer* renderer) : renderer_(renderer), software_(Software(renderer)) {}

// A surface given through SetScreen wins over the window's. Null, for a renderer with neither,
// makes Blend refuse.
SDL_Surface* ScreenBlend::Screen() const {
    if (screen_) return screen_;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

int ScreenBlend::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst) {
    if (Blend(texture, src, dst)) return 0;
    return SDL_RenderCopy(renderer_, texture, src, &dst);
}

bool ScreenBlend::Blend(SDL_Texture* texture, const SDL_Rect* srcIn, const SDL_Rect& dst) {
    // With a render target set, drawing goes to that texture, so writing to the screen's pixels
    // would put the picture in the wrong place.
    if (!software_ || SDL_GetRenderTarget(renderer_)) return false;
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    // The AND of the four values is 255 only when each one is 255: a single alpha of 254 gives 254
    // and leaves the copy to SDL.
    if (mode != SDL_BLENDMODE_BLEND || (r & g & b & a) != 255) return false;
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (scaleX != 1 || scaleY != 1) return false;
    const SDL_Rect src = srcIn ? *srcIn : SDL_Rect{0, 0, w, h};
    // SDL stretches a copy whose source it had to cut to the texture: left to it.
    if (src.w != dst.w || src.h != dst.h || src.x < 0 || src.y < 0 || src.x + src.w > w || src.y + src.h > h) return false;
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    // With the viewport at the origin, dst and the clip rectangle, both relative to it, can be
    // used as screen coordinates unchanged.
    if (view.x != 0 || view.y != 0) return false;

    // Everything drawn before this copy must be on the screen first: SDL may still hold it.
    SDL_RenderFlush(renderer_);
    // Fetched for each copy and not kept, since resizing a window invalidates the surface SDL
    // returned for it.
    SDL_Surface* screen = Screen();
    if (!screen || SDL_MUSTLOCK(screen)) return false;
    // A change in either layout means a new lookup; otherwise the stored order saves allocating a
    // format for each copy.
    if (format != pictureFormat_ || screen->format->format != screenFormat_) {
        pictureFormat_ = format, screenFormat_ = screen->format->format;
        order_ = OrderOf(format, *screen->format);
    }
    if (order_ == BlendOrder::None) return false;

    // What is shown is dst cut by the viewport, the screen's edges and, when enabled, the clip.
    SDL_Rect area{0, 0, std::min(view.w, screen->w), std::min(view.h, screen->h)}, clip = area, shown{};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    // Cut to nothing, it is done: SDL would draw nothing either.
    if (SDL_IntersectRect(&area, &clip, &area) && SDL_IntersectRect(&dst, &area, &shown)) {
        void* pixels = nullptr;
        int pitch = 0;
        // Nothing has been written yet, so Copy can still let SDL draw the whole picture.
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
        // Pitches are in bytes, while the pointers below step in 4-byte pixels: a pitch of 400
        // becomes 100.
        const int picturePitch = pitch / 4, screenPitch = screen->pitch / 4;
        // The source start moves by as much as was cut off dst. With src.x 0, dst.x -3 and width
        // 10, shown.x is 0 and shown.w is 7, so reading starts at column 3.
        const auto* from = static_cast<const Uint32*>(pixels) +
                           static_cast<std::ptrdiff_t>(src.y + shown.y - dst.y) * picturePitch + (src.x + shown.x - dst.x);
        auto* to = static_cast<Uint32*>(screen->pixels) + static_cast<std::ptrdiff_t>(shown.y) * screenPitch + shown.x;
        BlendPixels(order_, from, picturePitch, to, screenPitch, shown.w, shown.h);
        SDL_UnlockTexture(texture);
    }
    ++blended_;
    return true;
}

SDL_TextureAccess BlendableAccess(SDL_Renderer* renderer) {
    return Software(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

SDL_Texture* BlendableTexture(SDL_Renderer* renderer, SDL_Surface* s, bool spareColumn) {
    const SDL_TextureAccess access = BlendableAccess(renderer);
    // A plain static texture is what SDL makes by itself. The direct upload below needs 4-byte
    // pixels that can be read without locking the surface.
    if ((access == SDL_TEXTUREACCESS_STATIC && !spareColumn) || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s))
        return SDL_CreateTextureFromSurface(renderer, s);
    SDL_Texture* t = SDL_CreateTexture(renderer, s->format->format, access, s->w + (spareColumn ? 1 : 0), s->h);
    if (!t) return SDL_CreateTextureFromSurface(renderer, s);
    const SDL_Rect picture{0, 0, s->w, s->h}, spare{s->w, 0, 1, s->h};
    // Points at the last pixel of the first row. Read with the surface's own pitch, it yields the
    // last column: for a width of 5 it starts at byte 16 and fills texture column 5.
    const auto* last = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(s->w - 1) * 4;
    if (SDL_UpdateTexture(t, &picture, s->pixels, s->pitch) != 0 ||
        (spareColumn && SDL_UpdateTexture(t, &spare, last, s->pitch) != 0)) {
        SDL_DestroyTexture(t);
        return SDL_CreateTextureFromSurface(renderer, s);
    }
    // As SDL_CreateTextureFromSurface would: the surface's own blend and modulation.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetSurfaceBlendMode(s, &mode);
    SDL_GetSurfaceColorMod(s, &r, &g, &b);
    SDL_GetSurfaceAlphaMod(s, &a);
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureColorMod(t, r, g, b);
    SDL_SetTextureAlphaMod(t, a);
    return t;
}

// The caller must go on with the returned pointer alone: on success the target is gone, and on
// each failure path it is returned untouched.
SDL_Texture* BlendableCopyOfTarget(SDL_Renderer* renderer, SDL_Texture* target) {
    if (!target || !Software(renderer)) return target;
    Uint32 format = 0;
    int w = 0, h = 0;
    if (SDL_QueryTexture(target, &format, nullptr, &w, &h) != 0) return target;
    SDL_Texture* copy = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!copy) return target;
    void* pixels = nullptr;
    int pitch = 0;
    bool read = false;
    if (SDL_LockTexture(copy, nullptr, &pixels, &pitch) == 0) {
        // SDL_RenderReadPixels reads from the current render target, so the target is bound for
        // the read and the previous one put back whether or not it worked.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        read = SDL_SetRenderTarget(renderer, target) == 0 && SDL_RenderReadPixels(renderer, nullptr, format, pixels, pitch) == 0;
        SDL_SetRenderTarget(renderer, previous);
        SDL_UnlockTexture(copy);
    }
    if (!read) {
        SDL_DestroyTexture(copy);
        return target;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    SDL_GetTextureBlendMode(target, &mode);
    SDL_GetTextureColorMod(target, &r, &g, &b);
    SDL_GetTextureAlphaMod(target, &a);
    SDL_GetTextureScaleMode(target, &scaleMode);
    SDL_SetTextureBlendMode(copy, mode);
    SDL_SetTextureColorMod(copy, r, g, b);
    SDL_SetTextureAlphaMod(copy, a);
    SDL_SetTextureScaleMode(copy, scaleMode);
    // Destroyed last, once its pixels and settings are both in the copy.
    SDL_DestroyTexture(target);
    return copy;
}

}  // namespace fw::sdl
