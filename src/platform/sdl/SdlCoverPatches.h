#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

namespace fw::sdl {

// A rectangle of a picture that is wholly solid (copied without blending) or partly see-through
// (blended). The wholly clear rest of the picture is not listed: it is never drawn.
struct CoverPatch {
    SDL_Rect rect{};
    bool opaque = false;
};

// The first `width` x `height` pixels of a 32-bit surface with an alpha channel cut into a few
// rectangles by how much they cover: SDL's software renderer copies a solid block many times
// faster than it blends one, and blending a clear pixel still costs its read. Tiles of kCoverTile
// pixels are told apart, then runs of one kind along a band and bands of the same runs merge. The
// patches never overlap and cover every pixel that is not fully clear. Empty for a surface it
// cannot read.
constexpr int kCoverTile = 16;
std::vector<CoverPatch> SplitByCover(const SDL_Surface* surface, int width, int height);

// Smaller pictures blend in less time than their parts' extra copies take.
constexpr long long kLeastCutPixels = 64 * 64;
// The parts of a see-through picture worth drawing apart, or null where drawing it whole costs
// about as much (mostly half-covered pixels, or so many parts that the copies' own cost eats the
// saving).
std::shared_ptr<const std::vector<CoverPatch>> CutByCover(const SDL_Surface* surface, int width, int height);

}  // namespace fw::sdl
