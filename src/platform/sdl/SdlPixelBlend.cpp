#include "platform/sdl/SdlPixelBlend.h"

#include "platform/sdl/SdlBlendLanes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fw::sdl {

namespace {
#if defined(__SSE2__)
FW_BLEND_LANES(Sse2Lanes, __m128i, 4, 0xffffu, _mm, si128)
#endif

#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
// Eight pixels a step where the machine has AVX2: nearly half the time of four on a picture's
// see-through rim, the part that is mixed rather than skipped or copied.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif
}  // namespace

BlendOrder BlendOrderOf(const SDL_PixelFormat& picture, const SDL_PixelFormat& screen) {
    if (picture.BytesPerPixel != 4 || screen.BytesPerPixel != 4 || picture.Amask != kSolid) return BlendOrder::None;
    if (picture.Rmask == screen.Rmask && picture.Gmask == screen.Gmask && picture.Bmask == screen.Bmask)
        return BlendOrder::Same;
    // Swapped words mix red and blue as the outer bytes of 0x00ff00ff.
    if (picture.Rmask == screen.Bmask && picture.Gmask == 0xff00 && screen.Gmask == 0xff00 &&
        picture.Bmask == screen.Rmask && (picture.Rmask | picture.Bmask) == 0xff00ff)
        return BlendOrder::Swapped;
    return BlendOrder::None;
}

void BlendPixels(BlendOrder order, const Uint32* picture, int picturePitch, Uint32* screen, int screenPitch, int width,
                 int height, bool widest) {
    if (order == BlendOrder::None || width <= 0 || height <= 0) return;
    const bool same = order == BlendOrder::Same;
    (void)widest;
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
    if (widest && HasAvx2()) return BlendPixelsAvx2(same, picture, picturePitch, screen, screenPitch, width, height);
#endif
#if defined(__SSE2__)
    BlendWithLanes<Sse2Lanes>(same, picture, picturePitch, screen, screenPitch, width, height);
#else
    for (int y = 0; y < height; ++y) {
        const Uint32* s = picture + static_cast<std::ptrdiff_t>(y) * picturePitch;
        Uint32* d = screen + static_cast<std::ptrdiff_t>(y) * screenPitch;
        if (same)
            BlendPixelByPixel<true>(s, d, 0, width);
        else
            BlendPixelByPixel<false>(s, d, 0, width);
    }
#endif
}

}  // namespace fw::sdl
