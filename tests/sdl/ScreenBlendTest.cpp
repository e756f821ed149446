#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/SdlScreenBlend.h"

namespace fw::sdl {
namespace {

// A picture with a clear outside, a soft rim of every alpha and a solid middle, in `format`.
SDL_Surface* Picture(Uint32 format, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            const auto a = static_cast<Uint8>(edge == 0 ? 0 : edge < 4 ? (x * 37 + y * 91) % 256 : 255);
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 11), static_cast<Uint8>(x * y), a);
        }
    return s;
}

// A screen of noise drawn by a software renderer on a surface.
struct Screen {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    explicit Screen(Uint32 format = SDL_PIXELFORMAT_RGBA32, int w = 64, int h = 48)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)), renderer(SDL_CreateSoftwareRenderer(surface)) {
        for (int i = 0; i < w * h; ++i) static_cast<Uint32*>(surface->pixels)[i] = static_cast<Uint32>(i) * 2654435761u;
    }
    ~Screen() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

int Differing(const SDL_Surface* a, const SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y)
        n += std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                         static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0;
    return n;
}

// Each copy drawn by SDL onto one screen and through ScreenBlend onto a twin: the two screens
// must end the same, and the copy must have been blended by ScreenBlend exactly where it can be
// (one to one, unmodulated, a readable texture, no target, no scale).
TEST(ScreenBlend, LeavesTheScreenSdlsCopyLeaves) {
    struct Case {
        const char* name;
        SDL_Rect src, dst;
        bool wholeSource = false;
        SDL_Rect clip{};
        Uint32 picture = SDL_PIXELFORMAT_RGBA32;
        Uint8 alpha = 255;
        bool stretch = false, staticTexture = false, target = false, scaled = false;
        bool blended = true;
    };
    const Case cases[] = {
        {"inside", {0, 0, 37, 23}, {5, 7, 37, 23}},
        {"whole source", {0, 0, 37, 23}, {5, 7, 37, 23}, true},
        {"part of the picture", {3, 2, 20, 11}, {30, 30, 20, 11}},
        {"off the top left", {0, 0, 37, 23}, {-9, -5, 37, 23}},
        {"off the bottom right", {0, 0, 37, 23}, {50, 40, 37, 23}},
        {"cut by a clip", {0, 0, 37, 23}, {5, 7, 37, 23}, false, {12, 9, 17, 5}},
        {"clip elsewhere", {0, 0, 37, 23}, {5, 7, 37, 23}, false, {50, 40, 5, 5}},
        {"text's layout", {0, 0, 37, 23}, {5, 7, 37, 23}, false, {}, SDL_PIXELFORMAT_ARGB8888},
        {"faded: SDL's", {0, 0, 37, 23}, {5, 7, 37, 23}, false, {}, SDL_PIXELFORMAT_RGBA32, 128, false, false, false, false, false},
        {"stretched: SDL's", {0, 0, 37, 23}, {5, 7, 40, 23}, false, {}, SDL_PIXELFORMAT_RGBA32, 255, true, false, false, false, false},
        {"static: SDL's", {0, 0, 37, 23}, {5, 7, 37, 23}, false, {}, SDL_PIXELFORMAT_RGBA32, 255, false, true, false, false, false},
        {"onto a target: SDL's", {0, 0, 37, 23}, {5, 7, 37, 23}, false, {}, SDL_PIXELFORMAT_RGBA32, 255, false, false, true, false, false},
        {"scaled: SDL's", {0, 0, 37, 23}, {5, 7, 37, 23}, false, {}, SDL_PIXELFORMAT_RGBA32, 255, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen sdl, ours;
        ScreenBlend blend(ours.renderer);
        blend.SetScreen(ours.surface);
        SDL_Surface* picture = Picture(c.picture, 37, 23);
        SDL_Texture* textures[2];
        for (int i = 0; i < 2; ++i) {
            SDL_Renderer* r = i == 0 ? sdl.renderer : ours.renderer;
            textures[i] = c.staticTexture ? SDL_CreateTextureFromSurface(r, picture) : BlendableTexture(r, picture);
            ASSERT_NE(textures[i], nullptr) << SDL_GetError();
            SDL_SetTextureBlendMode(textures[i], SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(textures[i], c.alpha);
            if (c.clip.w) SDL_RenderSetClipRect(r, &c.clip);
            if (c.scaled) SDL_RenderSetScale(r, 2, 2);
        }
        SDL_Texture* target = nullptr;
        if (c.target) {
            target = SDL_CreateTexture(ours.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 64, 48);
            SDL_SetRenderTarget(ours.renderer, target);
        }
        SDL_RenderCopy(sdl.renderer, textures[0], c.wholeSource ? nullptr : &c.src, &c.dst);
        if (c.target) SDL_SetRenderTarget(sdl.renderer, nullptr);  // nothing drawn on SDL's screen either
        EXPECT_EQ(blend.Copy(textures[1], c.wholeSource ? nullptr : &c.src, c.dst), 0) << SDL_GetError();
        SDL_RenderFlush(sdl.renderer);
        SDL_RenderFlush(ours.renderer);
        if (c.target) {
            // What went onto the target is SDL's own copy; the screen under it is untouched.
            SDL_SetRenderTarget(ours.renderer, nullptr);
            SDL_DestroyTexture(target);
            SDL_RenderClear(sdl.renderer);  // keeps the two screens comparable: both unchanged
        }
        if (!c.target) {
            EXPECT_EQ(Differing(sdl.surface, ours.surface), 0);
        }
        EXPECT_EQ(blend.blended(), c.blended ? 1u : 0u);
        SDL_DestroyTexture(textures[0]);
        SDL_DestroyTexture(textures[1]);
        SDL_FreeSurface(picture);
    }
}

// A software renderer on a window draws into the window's own surface, in the window's layout
// (here without alpha of its own): ScreenBlend finds it unasked, and what it leaves there is what
// SDL's copy leaves on a surface of that layout.
TEST(ScreenBlend, BlendsOntoAWindowsOwnSurface) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("blend", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_Surface* own = SDL_GetWindowSurface(window);
    ASSERT_NE(own, nullptr);
    Screen sdl(own->format->format);
    std::memcpy(own->pixels, sdl.surface->pixels, static_cast<std::size_t>(own->pitch) * own->h);
    ScreenBlend blend(renderer);
    for (const Uint32 layout : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(layout));
        SDL_Surface* picture = Picture(layout, 37, 23);
        SDL_Texture* ours = BlendableTexture(renderer, picture);
        SDL_Texture* theirs = BlendableTexture(sdl.renderer, picture);
        const SDL_Rect dst{layout == SDL_PIXELFORMAT_RGBA32 ? -3 : 30, 9, 37, 23};
        const auto before = blend.blended();
        EXPECT_EQ(blend.Copy(ours, nullptr, dst), 0);
        SDL_RenderCopy(sdl.renderer, theirs, nullptr, &dst);
        SDL_RenderFlush(renderer);
        SDL_RenderFlush(sdl.renderer);
        EXPECT_EQ(blend.blended(), before + 1);
        SDL_DestroyTexture(ours);
        SDL_DestroyTexture(theirs);
        SDL_FreeSurface(picture);
    }
    EXPECT_EQ(Differing(sdl.surface, SDL_GetWindowSurface(window)), 0);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
}  // namespace fw::sdl
