#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>

namespace fw::sdl {

// The parts of the screen that changed since the last frame, as a few rectangles that never
// overlap: a rectangle that overlaps one already listed merges with it into their bounding box
// (which may then reach a third, and so on). Past kMost, the two whose bounding box takes in the
// fewest pixels that did not change merge, so a running frame keeps its changing world band,
// its clouds and its floating numbers apart rather than becoming the whole screen.
class DirtyArea {
public:
    static constexpr std::size_t kMost = 6;
    void Clear() { count_ = 0; }
    // `r` cut to `screen`; nothing when it lies off it.
    void Add(const SDL_Rect& r, const SDL_Rect& screen);
    std::size_t count() const { return count_; }
    const SDL_Rect& operator[](std::size_t i) const { return rects_[i]; }
    // The pixels the rectangles hold (each once: they do not overlap).
    long long Area() const;

private:
    void Insert(SDL_Rect r);
    void RemoveAt(std::size_t i) { rects_[i] = rects_[--count_]; }

    std::array<SDL_Rect, kMost> rects_{};
    std::size_t count_ = 0;
};

}  // namespace fw::sdl
