/*
 * Checks how a picture is cut into solid and see-through rectangles, using small surfaces whose
 * alpha is given by a function. The main test paints the patches onto a grid of counters and
 * compares it with the picture pixel by pixel, so it accepts any correct cut that stays within a
 * limit on the number of patches. The last test covers a request for part of a surface and
 * surfaces that cannot be cut.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/SdlCoverPatches.h"

namespace fw::sdl {
namespace {

// An RGBA surface whose alpha at each pixel the case decides.
SDL_Surface* Picture(int w, int h, const std::function<Uint8(int, int)>& alpha) {
    // The caller owns the surface and must free it. The pitch is in bytes, so dividing it by 4
    // gives the row step in 32-bit pixels, which may be more than w.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, 90, 60, 30, alpha(x, y));
    return s;
}

Uint8 AlphaAt(const SDL_Surface* s, int x, int y) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b, &a);
    return a;
}

struct CoverCase {
    std::string name;
    int w, h;
    std::function<Uint8(int, int)> alpha;
    // Without this limit a cut into single pixels would pass every other check.
    std::size_t mostPatches;  // what a sound merge keeps it to
};

// Drawing the patches must give exactly the picture: every pixel that is not clear lies in one
// patch and one only, a solid patch holds nothing but solid pixels, and nothing lies outside the
// part of the picture asked for.
TEST(CoverPatches, CoverEveryVisiblePixelOnceAndCallSolidOnlyWhatIsSolid) {
    // The hill's edge moves between rows 40 and 52 in steps 7 pixels wide, with two half-clear
    // rows under it, so solid, soft and clear pixels meet in uneven places.
    const std::vector<CoverCase> cases{
        {"a hill: clear sky over a wavy solid ground", 200, 120,
         [](int x, int y) -> Uint8 { const int edge = 40 + (x / 7) % 13; return y < edge ? 0 : y < edge + 2 ? 128 : 255; }, 40},
        {"a frame: solid rim round a clear hole", 100, 100,
         [](int x, int y) -> Uint8 { return x < 20 || x >= 80 || y < 20 || y >= 80 ? 255 : 0; }, 8},
        {"one soft pixel in a solid field, sides not a tile apart", 37, 29,
         [](int x, int y) -> Uint8 { return x == 20 && y == 17 ? 200 : 255; }, 6},
        {"all clear", 50, 40, [](int, int) -> Uint8 { return 0; }, 0},
        {"all soft", 50, 40, [](int, int) -> Uint8 { return 100; }, 3},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* s = Picture(c.w, c.h, c.alpha);
        ASSERT_NE(s, nullptr);
        const std::vector<CoverPatch> patches = SplitByCover(s, c.w, c.h);
        EXPECT_LE(patches.size(), c.mostPatches);
        std::vector<int> covered(static_cast<std::size_t>(c.w * c.h), 0);
        for (const CoverPatch& p : patches) {
            // These bounds come before the counting because they also keep the index into covered
            // in range; a failed ASSERT leaves the test.
            ASSERT_GE(p.rect.x, 0);
            ASSERT_GE(p.rect.y, 0);
            ASSERT_LE(p.rect.x + p.rect.w, c.w);
            ASSERT_LE(p.rect.y + p.rect.h, c.h);
            for (int y = p.rect.y; y < p.rect.y + p.rect.h; ++y)
                for (int x = p.rect.x; x < p.rect.x + p.rect.w; ++x) {
                    ++covered[static_cast<std::size_t>(y * c.w + x)];
                    if (p.opaque) {
                        ASSERT_EQ(AlphaAt(s, x, y), 255) << "solid patch at " << x << "," << y;
                    }
                }
        }
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int n = covered[static_cast<std::size_t>(y * c.w + x)];
                ASSERT_LE(n, 1) << x << "," << y << " is drawn twice";
                // A clear pixel may lie in a soft patch or in none; only visible ones have to be
                // drawn.
                if (AlphaAt(s, x, y) != 0) {
                    ASSERT_EQ(n, 1) << x << "," << y << " is visible but not drawn";
                }
            }
        SDL_FreeSurface(s);
    }
}

TEST(CoverPatches, OnlyThePartAskedForIsCutAndAnUnreadableSurfaceGivesNothing) {
    SDL_Surface* s = Picture(64, 64, [](int, int) -> Uint8 { return 255; });
    // The whole 64 by 64 surface is solid, so a cut that ignored the 40 by 24 limit would return a
    // larger rectangle.
    const std::vector<CoverPatch> part = SplitByCover(s, 40, 24);
    ASSERT_EQ(part.size(), 1u);
    EXPECT_TRUE(part[0].opaque);
    EXPECT_EQ(part[0].rect.w, 40);
    EXPECT_EQ(part[0].rect.h, 24);
    SDL_FreeSurface(s);

    // This format has no alpha channel to read, so the result is empty, as it is for a null
    // surface.
    SDL_Surface* noAlpha = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_XRGB8888);
    EXPECT_TRUE(SplitByCover(noAlpha, 16, 16).empty());
    SDL_FreeSurface(noAlpha);
    EXPECT_TRUE(SplitByCover(nullptr, 16, 16).empty());
}

}  // namespace
}  // namespace fw::sdl
