#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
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

TEST(FadeCache, TintsEveryByteAsTheDivisionBy255Does) {
    // Each channel meets every byte under every tint; 259 pixels leave a tail past the groups of four.
    std::vector<Uint32> from(259), to(259);
    auto* in = reinterpret_cast<Uint8*>(from.data());
    for (std::size_t i = 0; i < from.size(); ++i) {
        const auto x = static_cast<Uint8>(i);
        in[i * 4] = x, in[i * 4 + 1] = static_cast<Uint8>(255 - x), in[i * 4 + 2] = x ^ 0x5a, in[i * 4 + 3] = x * 7;
    }
    for (int m = 0; m < 512; ++m) {  // tinted and faded, then faded alone
        const auto t = static_cast<Uint8>(m);
        const SDL_Color mod = m < 256 ? SDL_Color{t, static_cast<Uint8>(255 - t), static_cast<Uint8>(t / 2),
                                                  static_cast<Uint8>(t ^ 0xa5)}
                                      : SDL_Color{255, 255, 255, t};
        const unsigned by[4] = {mod.r, mod.g, mod.b, mod.a};
        FadeCache::Modulate(from.data(), to.data(), from.size(), mod);
        const auto* out = reinterpret_cast<const Uint8*>(to.data());
        for (std::size_t b = 0; b < from.size() * 4; ++b)
            ASSERT_EQ(out[b], in[b] * by[b % 4] / 255) << "byte " << int{in[b]} << " tint " << by[b % 4];
    }
}

// A copy made again from the picture kept at its size (a fade going on) is byte for byte the copy
// a cache that never saw the picture makes; only a new size stretches the picture again.
TEST(FadeCache, AFadeGoingOnIsTheCopyMadeAfreshAndStretchesOnlyForANewSize) {
    struct Step {
        SDL_Rect dst;
        SDL_Color mod;
        std::size_t stretched;  // by the kept cache, so far
    };
    const std::vector<Step> steps{
        {{20, 20, 64, 96}, {255, 255, 255, 40}, 1},
        {{20, 20, 64, 96}, {255, 255, 255, 90}, 1},      // fading in
        {{24, 10, 64, 96}, {255, 255, 255, 90}, 1},      // moved, not remade
        {{20, 20, 64, 70}, {230, 230, 230, 255}, 2},     // squashed and darkened
        {{20, 20, 64, 30}, {128, 128, 128, 255}, 3},     // squashed further, into the same texture
        {{20, 20, 64, 30}, {128, 128, 128, 200}, 3},     // lying, fading out
        {{0, 10, 300, 200}, {255, 200, 100, 160}, 4},    // grown, tinted a few rows at a time
        {{0, 10, 300, 200}, {255, 200, 100, 10}, 4},
    };
    Screen kept, fresh;
    FadeCache fades(kept.renderer);
    std::uint64_t frame = 0;
    const SDL_Rect src{0, 0, 64, 96};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        kept.Background();
        ASSERT_TRUE(fades.Draw(kept.picture, 1, src, s.dst, s.mod, ++frame));
        SDL_RenderFlush(kept.renderer);
        fresh.Background();
        FadeCache once(fresh.renderer);
        ASSERT_TRUE(once.Draw(fresh.picture, 1, src, s.dst, s.mod, 1));
        SDL_RenderFlush(fresh.renderer);
        EXPECT_EQ(0, std::memcmp(kept.surface->pixels, fresh.surface->pixels,
                                 static_cast<std::size_t>(kept.surface->pitch) * kept.surface->h));
        EXPECT_EQ(fades.stretched(), s.stretched);
    }
    // A new picture under the same texture (its pixels changed) is stretched again.
    ASSERT_TRUE(fades.Draw(kept.picture, 2, src, steps.back().dst, steps.back().mod, ++frame));
    EXPECT_EQ(fades.stretched(), steps.back().stretched + 1);
}

}  // namespace
}  // namespace fw::sdl
