#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/SdlDirtyArea.h"

namespace fw::sdl {
namespace {

constexpr SDL_Rect kScreen{0, 0, 720, 1280};

struct DirtyCase {
    std::string name;
    std::vector<SDL_Rect> added;
    std::vector<SDL_Rect> expected;  // in any order; empty: only the rules below are checked
    long long mostPixels;            // what the parts may hold at most
};

bool Before(const SDL_Rect& a, const SDL_Rect& b) { return std::tie(a.x, a.y, a.w, a.h) < std::tie(b.x, b.y, b.w, b.h); }

// Whatever is added, the parts are at most kMost, never overlap (each pixel is drawn once and
// counted once), and hold every pixel added that lies on the screen.
TEST(DirtyArea, HoldsEveryChangeInAFewPartsThatNeverOverlap) {
    const std::vector<DirtyCase> cases{
        {"apart, they stay apart", {{0, 0, 10, 10}, {100, 100, 10, 10}}, {{0, 0, 10, 10}, {100, 100, 10, 10}}, 200},
        {"one that overlaps two joins them", {{0, 0, 10, 10}, {20, 0, 10, 10}, {5, 0, 20, 5}}, {{0, 0, 30, 10}}, 300},
        {"a joined box that reaches a third takes it in too",
         {{0, 0, 20, 4}, {0, 10, 4, 4}, {16, 2, 4, 10}},
         {{0, 0, 20, 14}},
         280},
        {"off the screen, or hanging off it", {{-50, -50, 20, 20}, {700, 1270, 40, 40}}, {{700, 1270, 20, 10}}, 200},
        // The world band scrolling, two clouds drifting, blow numbers rising and a counter
        // changing: seven apart, so the two closest numbers share a box and the still sky
        // between the rest stays out.
        {"a running frame",
         {{0, 518, 720, 762},
          {15, 56, 285, 144},
          {437, 248, 283, 144},
          {283, 434, 60, 58},
          {298, 383, 60, 50},
          {556, 76, 56, 48},
          {100, 300, 40, 30}},
         {},
         720 * 762 + 2 * 285 * 144 + 2 * 60 * 120},
        {"more than the parts hold, scattered",
         {{0, 0, 8, 8}, {100, 0, 8, 8}, {200, 0, 8, 8}, {300, 0, 8, 8}, {400, 0, 8, 8}, {500, 0, 8, 8}, {600, 0, 8, 8},
          {0, 600, 8, 8}, {600, 600, 8, 8}},
         {},
         608 * 8 + 2 * 64},
    };
    for (const DirtyCase& c : cases) {
        SCOPED_TRACE(c.name);
        DirtyArea dirty;
        for (const SDL_Rect& r : c.added) dirty.Add(r, kScreen);
        std::vector<SDL_Rect> parts;
        for (std::size_t i = 0; i < dirty.count(); ++i) parts.push_back(dirty[i]);
        ASSERT_LE(parts.size(), DirtyArea::kMost);
        long long pixels = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            pixels += static_cast<long long>(parts[i].w) * parts[i].h;
            for (std::size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(SDL_HasIntersection(&parts[i], &parts[j])) << i << " and " << j;
        }
        EXPECT_EQ(dirty.Area(), pixels);
        EXPECT_LE(pixels, c.mostPixels);
        for (const SDL_Rect& r : c.added) {
            SDL_Rect on;
            if (!SDL_IntersectRect(&r, &kScreen, &on)) continue;
            const bool held = std::any_of(parts.begin(), parts.end(), [&](const SDL_Rect& p) {
                SDL_Rect both;
                return SDL_IntersectRect(&on, &p, &both) && SDL_RectEquals(&both, &on);
            });
            EXPECT_TRUE(held) << "added " << r.x << "," << r.y << " " << r.w << "x" << r.h << " is not in one part";
        }
        if (!c.expected.empty()) {
            std::vector<SDL_Rect> expected = c.expected;
            std::sort(parts.begin(), parts.end(), Before);
            std::sort(expected.begin(), expected.end(), Before);
            ASSERT_EQ(parts.size(), expected.size());
            for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_TRUE(SDL_RectEquals(&parts[i], &expected[i])) << i;
        }
        dirty.Clear();
        EXPECT_EQ(dirty.count(), 0u);
    }
}

}  // namespace
}  // namespace fw::sdl
