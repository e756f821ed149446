#include "platform/sdl/SdlPixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fw::sdl {

namespace {
constexpr Uint32 kAlpha = 0xff000000;

// One pixel in the screen's own layout: each colour byte (s * a >> 8) + (d * (255 - a) >> 8),
// the alpha byte (sA * 255 >> 8) + (dA * (255 - a) >> 8).
Uint32 MixSame(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
        const Uint32 k = shift == 24 ? 255 : a;
        out |= (((sc * k) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

// One pixel with red and blue swapped: d + ((s - d) * a >> 8) on the outer two colour bytes at
// once and on the middle one, in 32-bit words whose borrows SDL's loop keeps; the alpha byte
// a + (dA * (255 - a) >> 8).
Uint32 MixSwapped(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    Uint32 s1 = s & 0xff00ff;
    s1 = (s1 >> 16) | (s1 << 16);
    const Uint32 sg = s & 0xff00;
    if (a == 255) return kAlpha | sg | s1;
    Uint32 d1 = d & 0xff00ff;
    d1 = (d1 + ((s1 - d1) * a >> 8)) & 0xff00ff;
    Uint32 dg = d & 0xff00;
    dg = (dg + ((sg - dg) * a >> 8)) & 0xff00;
    const Uint32 da = a + ((d >> 24) * (a ^ 0xff) >> 8);
    return d1 | dg | (da << 24);
}

template <Uint32 (*Mix)(Uint32, Uint32)>
void BlendRow(const Uint32* s, Uint32* d, int from, int to) {
    for (int x = from; x < to; ++x) {
        const Uint32 a = s[x] & kAlpha;
        if (a == 0) continue;
        d[x] = a == kAlpha && Mix == MixSame ? s[x] : Mix(s[x], d[x]);
    }
}

#if defined(__SSE2__)
__m128i Select(__m128i mask, __m128i yes, __m128i no) { return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no)); }

// Four pixels in the screen's own layout, as MixSame.
__m128i MixSame4(__m128i s, __m128i d, __m128i a32) {
    const __m128i zero = _mm_setzero_si128(), byte = _mm_set1_epi16(0xff);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i a16 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
    const __m128i aLo = _mm_unpacklo_epi32(a16, a16), aHi = _mm_unpackhi_epi32(a16, a16);
    auto half = [&](__m128i sHalf, __m128i dHalf, __m128i aHalf) {
        const __m128i k = Select(alphaLanes, byte, aHalf);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sHalf, k), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(dHalf, _mm_xor_si128(aHalf, byte)), 8));
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), aLo),
                            half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), aHi));
}

// x * a for each 32-bit word, a under 256, kept to 32 bits as C's unsigned product is.
__m128i Times(__m128i x, __m128i a16) {
    return _mm_add_epi32(_mm_mullo_epi16(x, a16), _mm_slli_epi32(_mm_mulhi_epu16(x, a16), 16));
}

// Four pixels with red and blue swapped, as MixSwapped (solid pixels included).
__m128i MixSwapped4(__m128i s, __m128i d, __m128i a32) {
    const __m128i outer = _mm_set1_epi32(0xff00ff), middle = _mm_set1_epi32(0xff00);
    const __m128i a16 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
    __m128i s1 = _mm_and_si128(s, outer);
    s1 = _mm_or_si128(_mm_srli_epi32(s1, 16), _mm_slli_epi32(s1, 16));
    const __m128i sg = _mm_and_si128(s, middle);
    const __m128i solid = _mm_or_si128(_mm_set1_epi32(static_cast<int>(kAlpha)), _mm_or_si128(sg, s1));
    __m128i d1 = _mm_and_si128(d, outer);
    d1 = _mm_and_si128(_mm_add_epi32(d1, _mm_srli_epi32(Times(_mm_sub_epi32(s1, d1), a16), 8)), outer);
    __m128i dg = _mm_and_si128(d, middle);
    dg = _mm_and_si128(_mm_add_epi32(dg, _mm_srli_epi32(Times(_mm_sub_epi32(sg, dg), a16), 8)), middle);
    const __m128i da = _mm_add_epi32(
        a32, _mm_srli_epi32(_mm_mullo_epi16(_mm_srli_epi32(d, 24), _mm_xor_si128(a32, _mm_set1_epi32(0xff))), 8));
    const __m128i mixed = _mm_or_si128(_mm_or_si128(d1, dg), _mm_slli_epi32(da, 24));
    return Select(_mm_cmpeq_epi32(a32, _mm_set1_epi32(0xff)), solid, mixed);
}

template <bool kSame>
void BlendRows4(const Uint32* picture, int picturePitch, Uint32* screen, int screenPitch, int width, int height) {
    const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(static_cast<int>(kAlpha));
    for (int y = 0; y < height; ++y) {
        const Uint32* s = picture + static_cast<std::ptrdiff_t>(y) * picturePitch;
        Uint32* d = screen + static_cast<std::ptrdiff_t>(y) * screenPitch;
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            const __m128i a = _mm_and_si128(sv, alpha);
            const __m128i clear = _mm_cmpeq_epi32(a, zero);
            const int clearBits = _mm_movemask_epi8(clear);
            if (clearBits == 0xffff) continue;  // the clear outside of a picture: most of many
            if (kSame && _mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xffff) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
                continue;
            }
            const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            const __m128i a32 = _mm_srli_epi32(sv, 24);
            __m128i out;
            if constexpr (kSame)
                out = Select(_mm_cmpeq_epi32(a, alpha), sv, MixSame4(sv, dv, a32));
            else
                out = MixSwapped4(sv, dv, a32);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), clearBits ? Select(clear, dv, out) : out);
        }
        if constexpr (kSame)
            BlendRow<MixSame>(s, d, x, width);
        else
            BlendRow<MixSwapped>(s, d, x, width);
    }
}
#endif
}  // namespace

BlendOrder BlendOrderOf(const SDL_PixelFormat& picture, const SDL_PixelFormat& screen) {
    if (picture.BytesPerPixel != 4 || screen.BytesPerPixel != 4 || picture.Amask != kAlpha) return BlendOrder::None;
    if (picture.Rmask == screen.Rmask && picture.Gmask == screen.Gmask && picture.Bmask == screen.Bmask)
        return BlendOrder::Same;
    // Swapped words mix red and blue as the outer bytes of 0x00ff00ff.
    if (picture.Rmask == screen.Bmask && picture.Gmask == 0xff00 && screen.Gmask == 0xff00 &&
        picture.Bmask == screen.Rmask && (picture.Rmask | picture.Bmask) == 0xff00ff)
        return BlendOrder::Swapped;
    return BlendOrder::None;
}

void BlendPixels(BlendOrder order, const Uint32* picture, int picturePitch, Uint32* screen, int screenPitch, int width,
                 int height) {
    if (order == BlendOrder::None || width <= 0 || height <= 0) return;
#if defined(__SSE2__)
    if (order == BlendOrder::Same)
        BlendRows4<true>(picture, picturePitch, screen, screenPitch, width, height);
    else
        BlendRows4<false>(picture, picturePitch, screen, screenPitch, width, height);
#else
    for (int y = 0; y < height; ++y) {
        const Uint32* s = picture + static_cast<std::ptrdiff_t>(y) * picturePitch;
        Uint32* d = screen + static_cast<std::ptrdiff_t>(y) * screenPitch;
        if (order == BlendOrder::Same)
            BlendRow<MixSame>(s, d, 0, width);
        else
            BlendRow<MixSwapped>(s, d, 0, width);
    }
#endif
}

}  // namespace fw::sdl
