#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/SdlFadeCache.h"

namespace fw::sdl {
namespace {

// A software screen with a picture of soft and solid parts on it, drawn once by SDL's own
// modulated copy and once through the cache, so the two can be held side by side.
struct Screen {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* picture = nullptr;
    Screen() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 96, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const Uint8 a = x < 8 ? 0 : x < 24 ? static_cast<Uint8>(x * 10) : 255;
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                    SDL_MapRGBA(s->format, static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 2), 200, a);
            }
        picture = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    }
    ~Screen() {
        SDL_DestroyTexture(picture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Background() {
        SDL_SetRenderDrawColor(renderer, 40, 90, 30, 255);
        SDL_RenderClear(renderer);
    }
    Uint8 Channel(int x, int y, int c) const {
        return reinterpret_cast<const Uint8*>(surface->pixels)[y * surface->pitch + x * 4 + c];
    }
};

struct FadeCase {
    std::string name;
    SDL_Rect dst;
    SDL_Color mod;
};

TEST(FadeCache, DrawsWhatSdlsModulatedCopyDrawsAndFollowsTheFade) {
    const std::vector<FadeCase> cases{
        {"darkened", {20, 20, 64, 96}, {128, 128, 128, 255}},
        {"fading", {20, 20, 64, 96}, {255, 255, 255, 100}},
        {"darkened, fading and squashed as a felled tree", {100, 40, 64, 25}, {128, 128, 128, 236}},
        {"hanging off the left and the top", {-30, -40, 80, 120}, {200, 160, 255, 180}},
    };
    Screen reference, cached;
    FadeCache fades(cached.renderer);
    std::uint64_t frame = 0;
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same picture drawn twice in a row with a new fade must show the new one.
        for (const Uint8 alpha : {c.mod.a, static_cast<Uint8>(c.mod.a / 2)}) {
            reference.Background();
            SDL_SetTextureColorMod(reference.picture, c.mod.r, c.mod.g, c.mod.b);
            SDL_SetTextureAlphaMod(reference.picture, alpha);
            const SDL_Rect src{0, 0, 64, 96};
            SDL_RenderCopy(reference.renderer, reference.picture, &src, &c.dst);
            SDL_RenderFlush(reference.renderer);

            cached.Background();
            ASSERT_TRUE(fades.Draw(cached.picture, 1, src, c.dst, SDL_Color{c.mod.r, c.mod.g, c.mod.b, alpha}, ++frame));
            SDL_RenderFlush(cached.renderer);
            int worst = 0;
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 320; ++x)
                    for (int ch = 0; ch < 3; ++ch)
                        worst = std::max(worst, std::abs(reference.Channel(x, y, ch) - cached.Channel(x, y, ch)));
            EXPECT_LE(worst, 2) << "alpha " << int{alpha};  // the two blends round a step apart
        }
    }
    EXPECT_EQ(fades.cached(), 1u);  // one copy kept of the one picture, however often it changed
    fades.Forget(frame + FadeCache::kForgetAfterFrames + 1);
    EXPECT_EQ(fades.cached(), 0u);
}

}  // namespace
}  // namespace fw::sdl
