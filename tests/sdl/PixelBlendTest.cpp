#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/SdlPixelBlend.h"
#include "platform/sdl/SdlScreenBlend.h"

namespace fw::sdl {
namespace {

// A small deterministic generator: the same awkward pixels every run.
struct Noise {
    Uint32 state;
    Uint32 Next() {
        state = state * 1103515245u + 12345u;
        return state >> 4;
    }
};

enum class Alphas { Clear, One, AlmostSolid, Solid, Mixed, RunsOfFour };

Uint8 AlphaAt(Alphas kind, int x, Noise& noise) {
    static constexpr Uint8 kAwkward[] = {0, 1, 2, 127, 128, 129, 253, 254, 255};
    switch (kind) {
        case Alphas::Clear: return 0;
        case Alphas::One: return 1;
        case Alphas::AlmostSolid: return 254;
        case Alphas::Solid: return 255;
        case Alphas::Mixed: return kAwkward[noise.Next() % std::size(kAwkward)];
        case Alphas::RunsOfFour: {
            // Whole groups of four clear, solid or mixed, where a row's quick steps take them whole.
            static constexpr Uint8 kRuns[] = {0, 255, 0, 90, 255, 255, 1, 0};
            return kRuns[(x / 4) % std::size(kRuns)];
        }
    }
    return 0;
}

struct Case {
    std::string name;
    Uint32 picture, screen;
    BlendOrder order;
    int width, height;
    Alphas alphas;
    int spare;  // pixels past each picture row: a picture cut from a wider texture
};

// The same picture blended onto the same screen by SDL_BlitSurface and by BlendPixels, one pixel
// in from the screen's corner, must leave every byte of the screen the same: the pixels under the
// picture, and the ones around it it must not touch.
void ExpectSdlsBytes(const Case& c, bool widest) {
    Noise noise{static_cast<Uint32>(c.width * 131 + c.height * 7 + static_cast<int>(c.alphas))};
    const int pitch = c.width + c.spare;
    std::vector<Uint32> pixels(static_cast<std::size_t>(pitch) * c.height);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), c.width, c.height, 32, pitch * 4, c.picture);
    ASSERT_NE(picture, nullptr) << SDL_GetError();
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < pitch; ++x) {
            // Colour under a clear pixel too: a blend that mixed it in would show.
            const Uint32 rgb = noise.Next();
            pixels[static_cast<std::size_t>(y) * pitch + x] =
                SDL_MapRGBA(picture->format, rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff, AlphaAt(c.alphas, x, noise));
        }
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, c.width + 3, c.height + 2, 32, c.screen);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, c.width + 3, c.height + 2, 32, c.screen);
    ASSERT_NE(sdl, nullptr);
    ASSERT_NE(ours, nullptr);
    for (int y = 0; y < sdl->h; ++y)
        for (int x = 0; x < sdl->w; ++x) {
            // Every byte of the screen's word, its top one even where it holds no alpha.
            static_cast<Uint32*>(sdl->pixels)[y * sdl->pitch / 4 + x] = noise.Next() * 2654435761u;
        }
    std::memcpy(ours->pixels, sdl->pixels, static_cast<std::size_t>(sdl->pitch) * sdl->h);

    EXPECT_EQ(BlendOrderOf(*picture->format, *ours->format), c.order);
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_Rect at{1, 1, c.width, c.height};
    ASSERT_EQ(SDL_BlitSurface(picture, nullptr, sdl, &at), 0) << SDL_GetError();
    BlendPixels(c.order, pixels.data(), pitch, static_cast<Uint32*>(ours->pixels) + ours->pitch / 4 + 1, ours->pitch / 4,
                c.width, c.height, widest);

    int differing = 0;
    for (int y = 0; y < sdl->h; ++y)
        for (int x = 0; x < sdl->w; ++x) {
            const Uint32 want = static_cast<Uint32*>(sdl->pixels)[y * sdl->pitch / 4 + x];
            const Uint32 got = static_cast<Uint32*>(ours->pixels)[y * ours->pitch / 4 + x];
            if (want != got && ++differing <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << ": SDL " << std::hex << want << ", ours " << got;
        }
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdl);
    SDL_FreeSurface(picture);
}

std::vector<Case> Cases() {
    struct Layouts {
        const char* name;
        Uint32 picture, screen;
        BlendOrder order;
    };
    // Our art on our screen (RGBA), the fonts' text on it (BGRA), and both on a window without
    // alpha of its own.
    const Layouts layouts[] = {
        {"ArtOnRgba", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32, BlendOrder::Same},
        {"TextOnRgba", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32, BlendOrder::Swapped},
        {"TextOnWindow", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, BlendOrder::Same},
        {"ArtOnWindow", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888, BlendOrder::Swapped},
        {"ArtOnBgra", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, BlendOrder::Swapped},
    };
    const std::pair<Alphas, const char*> alphas[] = {{Alphas::Clear, "Clear"},       {Alphas::One, "One"},
                                                     {Alphas::AlmostSolid, "Almost"}, {Alphas::Solid, "Solid"},
                                                     {Alphas::Mixed, "Mixed"},       {Alphas::RunsOfFour, "Runs"}};
    std::vector<Case> cases;
    for (const Layouts& l : layouts) {
        for (const auto& [kind, name] : alphas)
            for (int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 16, 17, 31})
                cases.push_back({std::string(l.name) + name + "W" + std::to_string(width), l.picture, l.screen, l.order,
                                 width, 3, kind, width % 3});
        cases.push_back({std::string(l.name) + "MixedTall", l.picture, l.screen, l.order, 37, 29, Alphas::Mixed, 11});
    }
    return cases;
}

TEST(PixelBlend, LeavesTheBytesSdlsOwnBlendLeaves) {
    for (const bool widest : {true, false})
        for (const Case& c : Cases()) {
            SCOPED_TRACE(c.name + (widest ? " widest lanes" : " four lanes"));
            ExpectSdlsBytes(c, widest);
        }
}

// Layouts SDL blends through other loops of its own are not ours to blend.
TEST(PixelBlendOrder, OnlyTheLayoutsSdlBlendsQuickly) {
    struct Pair {
        Uint32 picture, screen;
        BlendOrder order;
    };
    const Pair pairs[] = {
        {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32, BlendOrder::Same},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, BlendOrder::Swapped},
        {SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_RGBA8888, BlendOrder::None},  // alpha in the low byte
        {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888, BlendOrder::None},      // no alpha to blend by
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB565, BlendOrder::None},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGRA8888, BlendOrder::None},
    };
    for (const Pair& p : pairs) {
        SDL_PixelFormat* picture = SDL_AllocFormat(p.picture);
        SDL_PixelFormat* screen = SDL_AllocFormat(p.screen);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(BlendOrderOf(*picture, *screen), p.order)
            << SDL_GetPixelFormatName(p.picture) << " on " << SDL_GetPixelFormatName(p.screen);
        SDL_FreeFormat(screen);
        SDL_FreeFormat(picture);
    }
}

}  // namespace
}  // namespace fw::sdl
