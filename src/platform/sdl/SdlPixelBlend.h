#pragma once

#include <SDL.h>

namespace fw::sdl {

// How a see-through picture's channels lie against the screen's, for the two layouts SDL's
// software renderer blends with a quick loop of its own: the same red, green and blue bytes
// (a picture in the screen's own layout), or red and blue swapped (our RGBA art on a screen
// laid out BGRA, or the reverse). Either way the picture's alpha is its top byte.
enum class BlendOrder { None, Same, Swapped };

// The order SDL would blend `picture` onto `screen` by, or None where it would take another of its
// loops (another pixel size, alpha elsewhere, a layout that needs converting).
BlendOrder BlendOrderOf(const SDL_PixelFormat& picture, const SDL_PixelFormat& screen);

// Blends `width` x `height` pixels of a picture onto the screen's pixels, leaving exactly the
// bytes SDL's own loop for that order leaves: a clear pixel leaves the screen as it was, a solid
// one replaces it, and the rest are mixed with its rounding (each step shifted down by 8, not
// divided by 255). Pitches are in pixels. Eight pixels at a time where the machine has AVX2, four
// where it has SSE2 (or always four, with `widest` false, as on a machine without AVX2).
void BlendPixels(BlendOrder order, const Uint32* picture, int picturePitch, Uint32* screen, int screenPitch, int width,
                 int height, bool widest = true);

}  // namespace fw::sdl
