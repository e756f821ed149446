// Built with AVX2 on x86-64 (see src/CMakeLists.txt) and called only where the machine has it.
#include "platform/sdl/SdlBlendLanes.h"

#if defined(__AVX2__)
#include <immintrin.h>

namespace fw::sdl {

namespace {
FW_BLEND_LANES(Avx2Lanes, __m256i, 8, 0xffffffffu, _mm256, si256)
}  // namespace

void BlendPixelsAvx2(bool same, const Uint32* picture, int picturePitch, Uint32* screen, int screenPitch, int width,
                     int height) {
    BlendWithLanes<Avx2Lanes>(same, picture, picturePitch, screen, screenPitch, width, height);
}

}  // namespace fw::sdl
#endif
