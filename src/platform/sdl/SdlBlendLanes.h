#pragma once

#include <SDL.h>

#include <cstddef>

// The blend of BlendPixels, written once for any width of SIMD lanes. Included by the SSE2 and the
// AVX2 translation units, each with its own lanes: everything here has internal linkage, so code
// built for AVX2 is never picked by the linker for a caller on a machine without it.

// The lanes BlendLanes works on, named for one instruction set: P is its intrinsics' prefix (_mm,
// _mm256) and SI its whole-register suffix (si128, si256).
#define FW_BLEND_LANES(Name, Vec, pixels, all, P, SI) \
struct Name { \
    using V = Vec; \
    static constexpr int kPixels = pixels; \
    static V Zero() { return P##_setzero_##SI(); } \
    static V Set16(short v) { return P##_set1_epi16(v); } \
    static V Set32(int v) { return P##_set1_epi32(v); } \
    static V Set64(long long v) { return P##_set1_epi64x(v); } \
    static V Load(const Uint32* p) { return P##_loadu_##SI(reinterpret_cast<const V*>(p)); } \
    static void Store(Uint32* p, V v) { P##_storeu_##SI(reinterpret_cast<V*>(p), v); } \
    static V And(V a, V b) { return P##_and_##SI(a, b); } \
    static V AndNot(V mask, V b) { return P##_andnot_##SI(mask, b); } \
    static V Or(V a, V b) { return P##_or_##SI(a, b); } \
    static V Xor(V a, V b) { return P##_xor_##SI(a, b); } \
    static V CmpEq32(V a, V b) { return P##_cmpeq_epi32(a, b); } \
    static bool All(V mask) { return static_cast<unsigned>(P##_movemask_epi8(mask)) == all; } \
    static bool Any(V mask) { return P##_movemask_epi8(mask) != 0; } \
    template <int n> static V Srl16(V v) { return P##_srli_epi16(v, n); } \
    template <int n> static V Srl32(V v) { return P##_srli_epi32(v, n); } \
    template <int n> static V Sll32(V v) { return P##_slli_epi32(v, n); } \
    static V Add16(V a, V b) { return P##_add_epi16(a, b); } \
    static V Add32(V a, V b) { return P##_add_epi32(a, b); } \
    static V Sub32(V a, V b) { return P##_sub_epi32(a, b); } \
    static V Mul16(V a, V b) { return P##_mullo_epi16(a, b); } \
    static V MulHi16(V a, V b) { return P##_mulhi_epu16(a, b); } \
    static V UnpackLo8(V a, V b) { return P##_unpacklo_epi8(a, b); } \
    static V UnpackHi8(V a, V b) { return P##_unpackhi_epi8(a, b); } \
    static V UnpackLo32(V a, V b) { return P##_unpacklo_epi32(a, b); } \
    static V UnpackHi32(V a, V b) { return P##_unpackhi_epi32(a, b); } \
    static V Pack16(V a, V b) { return P##_packus_epi16(a, b); } \
};

namespace fw::sdl {
namespace {

constexpr Uint32 kSolid = 0xff000000;

// One pixel in the screen's own layout: each colour byte (s * a >> 8) + (d * (255 - a) >> 8),
// the alpha byte (sA * 255 >> 8) + (dA * (255 - a) >> 8).
inline Uint32 MixSame(Uint32 s, Uint32 d) {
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
inline Uint32 MixSwapped(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    Uint32 s1 = s & 0xff00ff;
    s1 = (s1 >> 16) | (s1 << 16);
    const Uint32 sg = s & 0xff00;
    if (a == 255) return kSolid | sg | s1;
    Uint32 d1 = d & 0xff00ff;
    d1 = (d1 + ((s1 - d1) * a >> 8)) & 0xff00ff;
    Uint32 dg = d & 0xff00;
    dg = (dg + ((sg - dg) * a >> 8)) & 0xff00;
    const Uint32 da = a + ((d >> 24) * (a ^ 0xff) >> 8);
    return d1 | dg | (da << 24);
}

template <bool kSame>
void BlendPixelByPixel(const Uint32* s, Uint32* d, int from, int to) {
    for (int x = from; x < to; ++x) {
        const Uint32 a = s[x] & kSolid;
        if (a == 0) continue;
        if constexpr (kSame)
            d[x] = a == kSolid ? s[x] : MixSame(s[x], d[x]);
        else
            d[x] = MixSwapped(s[x], d[x]);
    }
}

template <class L>
typename L::V Select(typename L::V mask, typename L::V yes, typename L::V no) {
    return L::Or(L::And(mask, yes), L::AndNot(mask, no));
}

// L::kPixels pixels in the screen's own layout, as MixSame (solid ones left to the caller).
template <class L>
typename L::V MixSameLanes(typename L::V s, typename L::V d, typename L::V a32) {
    using V = typename L::V;
    const V zero = L::Zero(), byte = L::Set16(0xff);
    const V alphaByte = L::Set64(0x00ff000000000000);  // 255 for the alpha channel's own product
    const V a16 = L::Or(a32, L::template Sll32<16>(a32));
    const V aLo = L::UnpackLo32(a16, a16), aHi = L::UnpackHi32(a16, a16);
    auto half = [&](V sHalf, V dHalf, V aHalf) {
        return L::Add16(L::template Srl16<8>(L::Mul16(sHalf, L::Or(aHalf, alphaByte))),
                        L::template Srl16<8>(L::Mul16(dHalf, L::Xor(aHalf, byte))));
    };
    return L::Pack16(half(L::UnpackLo8(s, zero), L::UnpackLo8(d, zero), aLo),
                     half(L::UnpackHi8(s, zero), L::UnpackHi8(d, zero), aHi));
}

// x * a for each 32-bit word, a under 256 in both halves of a16, kept to 32 bits as C's
// unsigned product is.
template <class L>
typename L::V Times(typename L::V x, typename L::V a16) {
    return L::Add32(L::Mul16(x, a16), L::template Sll32<16>(L::MulHi16(x, a16)));
}

// L::kPixels pixels with red and blue swapped, as MixSwapped (solid ones included).
template <class L>
typename L::V MixSwappedLanes(typename L::V s, typename L::V d, typename L::V a32) {
    using V = typename L::V;
    const V outer = L::Set32(0xff00ff), middle = L::Set32(0xff00), byte = L::Set32(0xff);
    const V a16 = L::Or(a32, L::template Sll32<16>(a32));
    V s1 = L::And(s, outer);
    s1 = L::Or(L::template Srl32<16>(s1), L::template Sll32<16>(s1));
    const V sg = L::And(s, middle);
    const V solid = L::Or(L::Set32(static_cast<int>(kSolid)), L::Or(sg, s1));
    V d1 = L::And(d, outer);
    d1 = L::And(L::Add32(d1, L::template Srl32<8>(Times<L>(L::Sub32(s1, d1), a16))), outer);
    V dg = L::And(d, middle);
    dg = L::And(L::Add32(dg, L::template Srl32<8>(Times<L>(L::Sub32(sg, dg), a16))), middle);
    const V da = L::Add32(a32, L::template Srl32<8>(L::Mul16(L::template Srl32<24>(d), L::Xor(a32, byte))));
    const V mixed = L::Or(L::Or(d1, dg), L::template Sll32<24>(da));
    return Select<L>(L::CmpEq32(a32, byte), solid, mixed);
}

template <class L, bool kSame>
void BlendLanes(const Uint32* picture, int picturePitch, Uint32* screen, int screenPitch, int width, int height) {
    using V = typename L::V;
    const V zero = L::Zero(), alpha = L::Set32(static_cast<int>(kSolid));
    for (int y = 0; y < height; ++y) {
        const Uint32* s = picture + static_cast<std::ptrdiff_t>(y) * picturePitch;
        Uint32* d = screen + static_cast<std::ptrdiff_t>(y) * screenPitch;
        int x = 0;
        for (; x + L::kPixels <= width; x += L::kPixels) {
            const V sv = L::Load(s + x);
            const V a = L::And(sv, alpha);
            const V clear = L::CmpEq32(a, zero);
            if (L::All(clear)) continue;  // the clear outside of a picture: most of many
            const V solid = L::CmpEq32(a, alpha);
            if (kSame && L::All(solid)) {
                L::Store(d + x, sv);
                continue;
            }
            const V dv = L::Load(d + x);
            const V a32 = L::template Srl32<24>(sv);
            V out;
            if constexpr (kSame)
                out = Select<L>(solid, sv, MixSameLanes<L>(sv, dv, a32));
            else
                out = MixSwappedLanes<L>(sv, dv, a32);
            L::Store(d + x, L::Any(clear) ? Select<L>(clear, dv, out) : out);
        }
        BlendPixelByPixel<kSame>(s, d, x, width);
    }
}

template <class L>
void BlendWithLanes(bool same, const Uint32* picture, int picturePitch, Uint32* screen, int screenPitch, int width,
                    int height) {
    if (same)
        BlendLanes<L, true>(picture, picturePitch, screen, screenPitch, width, height);
    else
        BlendLanes<L, false>(picture, picturePitch, screen, screenPitch, width, height);
}

}  // namespace

// The same blend eight pixels at a time, built for AVX2 (SdlPixelBlendAvx2.cpp): only called
// where the machine has it.
void BlendPixelsAvx2(bool same, const Uint32* picture, int picturePitch, Uint32* screen, int screenPitch, int width,
                     int height);

}  // namespace fw::sdl
