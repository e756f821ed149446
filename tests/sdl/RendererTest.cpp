#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextCache.h"
#include "support/GameFixture.h"
#include "support/ScreenTest.h"
#include "ui/encounters/EncounterWindows.h"

// SDL_image keeps the parse of an SVG it rejects (16 bytes, once per broken file, since we never
// retry). Whole stacks let the suppression name that one place without hiding leaks of ours.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:IMG_LoadSizedSVG_RW\n"; }

namespace fw {
namespace {

namespace fs = std::filesystem;

constexpr Uint32 kClear = 0x14261a;
constexpr Uint32 kMagenta = 0xff00ff;

// A phone-sized software screen we can read back pixel by pixel.
class Screen : public test::ScreenTest {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("fellwood_sdl_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        fs::remove_all(dir);
    }

    SceneRenderer& Drawer(const SpriteCatalog& sprites, const fs::path& art) {
        drawer = std::make_unique<SceneRenderer>(renderer, art, sprites, log);
        drawer->SetOutputScale(scale);
        drawer->SetScreen(surface);
        return *drawer;
    }
    // A window smaller than the canvas, as on most laptops: the 720x1280 canvas drawn at `s`
    // device pixels to each of its own.
    void Shrink(float s) {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(std::lround(720 * s)),
                                                 static_cast<int>(std::lround(1280 * s)), 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        SDL_RenderSetLogicalSize(renderer, 720, 1280);
        scale = s;
    }
    // The picture "ground" over the whole canvas, under whatever a case adds.
    static void Ground(Scene& scene, SpriteCatalog& sprites) {
        Node& ground = scene.Create("Ground", &scene.canvas());
        ground.localPosition = {360, 640, 0};
        ground.image().sprite = sprites.Id("ground");
        ground.image().size = {720, 1280};
    }
    void Draw(const Scene& scene, const Camera& camera) {
        drawer->Draw(scene, camera);
        SDL_RenderFlush(renderer);
    }
    // A started game drawn by a fresh renderer in parts, with spare-time work, as the app draws it.
    SceneRenderer& Playing(Game& g) {
        g.Start();
        SceneRenderer& r = Drawer(g.sprites, FELLWOOD_DATA_DIR "/art");
        r.SetProgressive(true);
        r.SetIncremental(true);
        return r;
    }
    void Frames(Game& g, int count) {
        for (int i = 0; i < count; ++i) {
            g.Frame(Game::kFrame);
            drawer->Draw(g.scene, g.camera);
            drawer->UseSpareTime(g.scene, 0.002);
        }
    }
    // Spare frames have a time budget, so a slow machine needs more of them: wait for the
    // renderer to say it is done rather than for a count of frames.
    void Settle(Game& g, int count) {
        Frames(g, count);
        for (int i = 0; i < 5000 && drawer->readying(); ++i) Frames(g, 1);
        ASSERT_FALSE(drawer->readying()) << "the spare frames never finished making texts ready";
    }
    // A text's texture, its pixels as copied onto a cleared screen.
    std::vector<Uint32> Picture(const sdl::TextCache::Text& t) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect at{0, 0, t.width, t.height};
        if (t.texture) SDL_RenderCopy(renderer, t.texture, nullptr, &at);
        SDL_RenderFlush(renderer);
        const auto* px = static_cast<const Uint32*>(surface->pixels);
        return std::vector<Uint32>(px, px + surface->w * surface->h);
    }
    // 0xRRGGBB of one pixel.
    Uint32 At(int x, int y) const {
        Uint32 raw = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(raw, surface->format, &r, &g, &b, &a);
        return Uint32{r} << 16 | Uint32{g} << 8 | b;
    }

    fs::path dir;
    CapturingLog log;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    float scale = 1;
    std::unique_ptr<SceneRenderer> drawer;
};

using RendererTest = Screen;

TEST_F(RendererTest, ScreenshotOfARunningGameIsAFullPicture) {
    test::GameRig rig;
    rig.game->Start();
    rig.game->Advance(1.0);
    const fs::path png = dir / "shot.png";
    std::string error;
    ASSERT_TRUE(WriteScreenshot(rig.game->scene, rig.game->camera, rig.game->sprites, FELLWOOD_DATA_DIR "/art", png,
                                log, error))
        << error;

    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 720);
    EXPECT_EQ(loaded->h, 1280);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    std::set<Uint32> colours;
    for (int y = 16; y < rgba->h; y += 32)
        for (int x = 16; x < rgba->w; x += 32) colours.insert(static_cast<const Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x]);
    SDL_FreeSurface(rgba);
    EXPECT_GE(colours.size(), 8u) << "the picture is nearly one colour";
}

// Drawing only what changed must leave the very picture a full redraw makes: the run, a window
// opening over it, the wheel turning, the window closing, the bag and its pages.
TEST_F(RendererTest, DrawingOnlyWhatChangedMakesTheSamePictureAsDrawingEverything) {
    test::GameRig rig;
    Game& game = *rig.game;
    game.Start();
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* fullRenderer = SDL_CreateSoftwareRenderer(full);
    ASSERT_NE(fullRenderer, nullptr);
    {
        SceneRenderer everything(fullRenderer, FELLWOOD_DATA_DIR "/art", game.sprites, log);
        SceneRenderer& changes = Drawer(game.sprites, FELLWOOD_DATA_DIR "/art");
        changes.SetIncremental(true);
        int skipped = 0, frames = 0;  // frames the drawing of changes had nothing to draw in
        int inParts = 0;
        auto compare = [&](const char* moment, int count) {
            for (int i = 0; i < count; ++i, ++frames) {
                game.Frame(Game::kFrame);
                everything.Draw(game.scene, game.camera);
                SDL_RenderFlush(fullRenderer);
                skipped += drawer->Draw(game.scene, game.camera) ? 0 : 1;
                inParts += drawer->ChangedParts().empty() ? 0 : 1;
                SDL_RenderFlush(renderer);
                long differing = 0;
                for (int y = 0; y < 1280; ++y)
                    differing += !std::equal(static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4,
                                             static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4 + 720,
                                             static_cast<const Uint32*>(full->pixels) + y * full->pitch / 4);
                ASSERT_EQ(differing, 0) << moment << ", frame " << i << ": rows that differ";
            }
        };
        compare("the run", 90);
        // The run scrolls two thirds of the screen; the still sky and the HUD over it are left
        // out, so what is compared above is a running frame drawn in parts.
        EXPECT_GE(inParts, 60) << "of 90 running frames drawn in parts";
        game.Click("Canvas/HUD/AttackButton");
        compare("a swing", 40);
        game.encounters->fortune.OnPlayerAchieved([] {});
        compare("the wheel's window opening", 30);
        game.Click("Canvas/FortuneWindow/Board/RotateFree");
        compare("the wheel turning", 120);
        game.KeyDown("escape");
        compare("the window closing", 20);
        game.Click("Canvas/HUD/BagButton");
        compare("the bag", 20);
        game.Click("Canvas/Inventory/RightSide/Tab2");
        compare("another page", 20);
        // Between two game frames nothing changes: nothing is drawn, and nothing is to be presented.
        EXPECT_FALSE(drawer->Draw(game.scene, game.camera));
        changes.RedrawAll();
        EXPECT_TRUE(drawer->Draw(game.scene, game.camera));
        RecordProperty("framesNotDrawn", skipped);
        RecordProperty("frames", frames);
    }
    SDL_DestroyRenderer(fullRenderer);
    SDL_FreeSurface(full);
}

// In a window smaller than the canvas the kept frame is drawn at the window's scale, and turning
// the axe for the first time (into a texture of its own) must not leave it at another: the parts
// drawn again still match a full drawing through the hero's sway at the tree and his swings.
TEST_F(RendererTest, AWindowSmallerThanTheCanvasDrawsOnlyWhatChangedAsAFullDrawingWould) {
    Shrink(0.75f);
    test::GameRig rig;
    Game& game = *rig.game;
    game.Start();
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* fullRenderer = SDL_CreateSoftwareRenderer(full);
    ASSERT_NE(fullRenderer, nullptr);
    SDL_RenderSetLogicalSize(fullRenderer, 720, 1280);
    {
        SceneRenderer everything(fullRenderer, FELLWOOD_DATA_DIR "/art", game.sprites, log);
        everything.SetOutputScale(scale);
        SceneRenderer& changes = Drawer(game.sprites, FELLWOOD_DATA_DIR "/art");
        changes.SetIncremental(true);
        int drawn = 0;
        auto compare = [&](const char* moment, int count) {
            for (int i = 0; i < count; ++i) {
                game.Frame(Game::kFrame);
                everything.Draw(game.scene, game.camera);
                SDL_RenderFlush(fullRenderer);
                drawn += changes.Draw(game.scene, game.camera) ? 1 : 0;
                SDL_RenderFlush(renderer);
                // All but the last column: a cloud cut at the screen's right edge is stretched by a
                // fraction of a pixel at this scale, and SDL samples a stretch inside a clip one
                // pixel apart from the same stretch drawn whole.
                long differing = 0;
                for (int y = 0; y < surface->h; ++y)
                    differing += !std::equal(static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4,
                                             static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4 + surface->w - 1,
                                             static_cast<const Uint32*>(full->pixels) + y * full->pitch / 4);
                ASSERT_EQ(differing, 0) << moment << ", frame " << i << ": rows that differ";
            }
        };
        compare("the run to the tree", 240);
        drawn = 0;
        compare("standing at the tree", 120);
        EXPECT_GT(drawn, 0) << "the sway and the clouds are drawn";
        for (int swing = 0; swing < 3; ++swing) {
            game.Click("Canvas/HUD/AttackButton");
            compare("a swing", 40);
        }
    }
    SDL_DestroyRenderer(fullRenderer);
    SDL_FreeSurface(full);
}

// Behind a standing window the world's idle motion holds: the frames draw nothing but the
// countdowns' change once a second, whichever window stands; once it closes the clouds and the
// hero move again and the frames are drawn.
// Only the changed parts are drawn onto a screen that keeps its pixels; once the window says it
// lost them (shown again, uncovered), the whole screen is drawn, not just the next change.
TEST_F(RendererTest, AfterTheScreenIsLostTheNextFrameDrawsAllOfIt) {
    std::ofstream(dir / "ground.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"72\" height=\"128\" viewBox=\"0 0 72 128\">"
           "<rect width=\"72\" height=\"64\" fill=\"#3080c0\"/><rect y=\"64\" width=\"72\" height=\"64\" fill=\"#c08030\"/></svg>";
    Scene scene;
    SpriteCatalog sprites;
    Ground(scene, sprites);
    Node& count = scene.Create("Count", &scene.canvas());
    count.localPosition = {360, 200, 0};
    count.label().SetText("1");
    SceneRenderer& r = Drawer(sprites, dir);
    r.SetIncremental(true);
    Draw(scene, Camera{});
    count.label().SetText("2");  // a small change: only its place is drawn again
    Draw(scene, Camera{});
    EXPECT_EQ(At(360, 1000), 0xc08030u);

    SDL_SetClipRect(surface, nullptr);  // the renderer leaves its last clip on the surface
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 255, 255));
    r.RedrawAll();
    count.label().SetText("3");
    Draw(scene, Camera{});
    for (int y = 0; y < 1280; y += 16)
        for (int x = 0; x < 720; x += 16) ASSERT_NE(At(x, y), kMagenta) << x << "," << y << " was not drawn again";
}

TEST_F(RendererTest, AWindowStandingOverAStillWorldDrawsOnlyWhatItsClocksChange) {
    test::GameRig rig;
    Game& game = *rig.game;
    game.Start();
    game.Advance(4);  // the hero has reached the first tree and stands there
    SceneRenderer& changes = Drawer(game.sprites, FELLWOOD_DATA_DIR "/art");
    changes.SetIncremental(true);
    auto drawn = [&](int frames) {
        int count = 0;
        for (int i = 0; i < frames; ++i) {
            game.Frame(Game::kFrame);
            count += changes.Draw(game.scene, game.camera) ? 1 : 0;
        }
        return count;
    };
    const struct {
        const char* window;
        std::function<void()> open;
    } kWindows[] = {
        {"Canvas/Settings", [&] { game.Click("Canvas/HUD/SettingsButton"); }},
        {"Canvas/Inventory", [&] { game.Click("Canvas/HUD/BagButton"); }},
        {"Canvas/ChestWindow", [&] { game.encounters->chest.OnPlayerAchieved([] {}); }},
    };
    for (const auto& w : kWindows) {
        SCOPED_TRACE(w.window);
        w.open();
        drawn(30);  // the window shows and settles
        ASSERT_TRUE(game.scene.Find(w.window)->activeInHierarchy());
        EXPECT_LE(drawn(180), 4) << "frames drawn in three seconds of a standing window";
        game.KeyDown("escape");
        drawn(30);
        ASSERT_FALSE(game.scene.Find(w.window)->activeInHierarchy());
        EXPECT_GE(drawn(60), 20) << "frames drawn in a second of the world moving again";
    }
}

// The window shows only the parts a frame reports, so every pixel the frame changed must lie in
// one of them: standing at the tree (the sway, the clouds, the countdown) and through a swing.
// A frame that drew the whole screen reports none, and the whole window is shown.
TEST_F(RendererTest, TheChangedPartsHoldEveryPixelAFrameChanged) {
    test::GameRig rig;
    Game& game = *rig.game;
    game.Start();
    SceneRenderer& r = Drawer(game.sprites, FELLWOOD_DATA_DIR "/art");
    r.SetIncremental(true);
    EXPECT_TRUE(r.Draw(game.scene, game.camera));
    EXPECT_TRUE(r.ChangedParts().empty()) << "the first frame draws the whole screen";
    game.Advance(4);  // at the tree
    r.RedrawAll();
    r.Draw(game.scene, game.camera);
    SDL_RenderFlush(renderer);
    const auto* pixels = static_cast<const Uint32*>(surface->pixels);
    std::vector<Uint32> before(pixels, pixels + static_cast<std::size_t>(surface->h) * surface->pitch / 4);
    int partial = 0;
    auto frames = [&](const char* moment, int count) {
        for (int i = 0; i < count; ++i) {
            game.Frame(Game::kFrame);
            const bool drawn = r.Draw(game.scene, game.camera);
            SDL_RenderFlush(renderer);
            const std::vector<SDL_Rect>& parts = r.ChangedParts();
            if (drawn && !parts.empty()) ++partial;
            long outside = 0;
            for (int y = 0; y < surface->h; ++y)
                for (int x = 0; x < surface->w; ++x) {
                    const std::size_t at = static_cast<std::size_t>(y) * surface->pitch / 4 + x;
                    if (pixels[at] == before[at]) continue;
                    const SDL_Point p{x, y};
                    if (parts.empty() && drawn) continue;
                    if (std::none_of(parts.begin(), parts.end(), [&](const SDL_Rect& part) { return SDL_PointInRect(&p, &part); }))
                        ++outside;
                }
            ASSERT_EQ(outside, 0) << moment << ", frame " << i << ": changed pixels outside every part";
            before.assign(pixels, pixels + before.size());
        }
    };
    frames("standing at the tree", 120);
    EXPECT_GT(partial, 10) << "standing frames are drawn in parts";
    game.Click("Canvas/HUD/AttackButton");
    frames("a swing", 40);
}

// A turned picture is drawn in whole degrees on the software renderer, so turning it by a part of
// one draws nothing new; crossing to the next degree does.
TEST_F(RendererTest, TurningByLessThanTheDegreeDrawnIsNoChange) {
    Scene scene;
    SpriteCatalog sprites;
    Camera camera;
    Node& axe = scene.Create("Axe", &scene.world());
    axe.image().sprite = sprites.Id("not_drawn_yet");
    axe.image().size = {1, 1};
    SceneRenderer& r = Drawer(sprites, dir);
    r.SetIncremental(true);
    const struct {
        float degrees;
        bool drawn;
    } kTurns[] = {{20.1f, true}, {20.3f, false}, {19.6f, false}, {20.6f, true}, {21.4f, false}, {-3.2f, true}};
    for (const auto& t : kTurns) {
        axe.rotation = t.degrees;
        EXPECT_EQ(r.Draw(scene, camera), t.drawn) << "turned to " << t.degrees;
    }
}

// A tree that will shake has its turned copies made in spare time while it stands, so its first
// shake makes none: the screens are those of a renderer that makes each copy as the shake asks
// (with no spare time, as in a test or a screenshot), pixel for pixel. At full size and in a
// smaller window, where the copies are turned in the window's own pixels.
TEST_F(RendererTest, AShakeFindsItsTurnsMadeAheadAndDrawsWhatTurningOnDemandDraws) {
    // Whole degrees -4 to 6, a fraction of one turned as 0, and back.
    const float kShake[] = {3.2f, 5.4f, 5.9f, 0.3f, -2.2f, -3.4f, -3.6f, -1.2f, 1.1f, 2.4f, 4.1f, 0.6f, -0.4f};
    for (const float s : {1.f, 0.75f}) {
        SCOPED_TRACE("at a scale of " + std::to_string(s));
        Scene scene;
        SpriteCatalog sprites;
        Camera camera;
        Node& tree = scene.Create("Tree", &scene.world());
        tree.localPosition = {0, -3, 0};
        tree.image().sprite = sprites.Id("tree_summer");
        tree.image().size = {2.4f, 4};
        tree.image().pivot = {0.5f, 0};
        tree.turnsFrom = -4;
        tree.turnsTo = 6;
        struct Side {
            SDL_Surface* surface;
            SDL_Renderer* renderer;
            std::unique_ptr<SceneRenderer> drawer;
        };
        std::array<Side, 2> sides{};
        for (Side& side : sides) {
            side.surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(std::lround(720 * s)),
                                                          static_cast<int>(std::lround(1280 * s)), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
            ASSERT_NE(side.surface, nullptr);
            side.renderer = SDL_CreateSoftwareRenderer(side.surface);
            ASSERT_NE(side.renderer, nullptr);
            SDL_RenderSetLogicalSize(side.renderer, 720, 1280);
            side.drawer = std::make_unique<SceneRenderer>(side.renderer, FELLWOOD_DATA_DIR "/art", sprites, log);
            side.drawer->SetOutputScale(s);
        }
        SceneRenderer& ahead = *sides[0].drawer;
        SceneRenderer& onDemand = *sides[1].drawer;
        ahead.SetProgressive(true);
        auto frame = [&] {
            for (Side& side : sides) {
                side.drawer->Draw(scene, camera);
                SDL_RenderFlush(side.renderer);
                side.drawer->UseSpareTime(scene, 0.002);
            }
        };
        auto madeToDraw = [](const RenderStats& r) { return r.turnsMade - r.turnsMadeAhead; };
        // Standing: a spare frame's budget fits about one copy on a fast machine, fewer on a slow one.
        frame();
        for (int i = 0; i < 2000 && ahead.readying(); ++i) frame();
        ASSERT_FALSE(ahead.readying());
        EXPECT_EQ(ahead.stats().turnsMadeAhead, 11u) << "every whole degree from -4 to 6";
        EXPECT_EQ(ahead.stats().turnsMade, ahead.stats().turnsMadeAhead) << "made while standing";
        EXPECT_EQ(onDemand.stats().turnsMade, 0u);
        const auto ready = ahead.stats();
        for (const float degrees : kShake) {
            tree.rotation = degrees;
            frame();
            long differing = 0;
            for (int y = 0; y < sides[0].surface->h; ++y) {
                const auto* a = static_cast<const Uint32*>(sides[0].surface->pixels) + y * sides[0].surface->pitch / 4;
                const auto* b = static_cast<const Uint32*>(sides[1].surface->pixels) + y * sides[1].surface->pitch / 4;
                for (int x = 0; x < sides[0].surface->w; ++x) differing += a[x] != b[x] ? 1 : 0;
            }
            EXPECT_EQ(differing, 0) << "pixels that differ, turned to " << degrees;
        }
        EXPECT_EQ(madeToDraw(ahead.stats()), madeToDraw(ready)) << "copies made in the shaking frames";
        EXPECT_EQ(ahead.stats().turnsMadeAhead, ready.turnsMadeAhead);
        EXPECT_EQ(onDemand.stats().turnsMade, 11u) << "the shake reaches every degree made ahead";

        // Standing long after, the copies are let go as ever and not made again while the tree
        // stands: the next shake makes them as it needs them.
        tree.rotation = 0;
        for (int i = 0; i < 720; ++i) frame();
        EXPECT_EQ(ahead.stats().turnsMadeAhead, ready.turnsMadeAhead);
        tree.rotation = 3.2f;
        frame();
        EXPECT_EQ(madeToDraw(ahead.stats()), madeToDraw(ready) + 1) << "a copy let go is made again when asked for";
        for (Side& side : sides) {
            side.drawer.reset();
            SDL_DestroyRenderer(side.renderer);
            SDL_FreeSurface(side.surface);
        }
    }
}

// A picture whose own shape differs from its box is rasterised at the box's size, not fitted
// inside it and stretched when drawn.
TEST_F(RendererTest, PicturesAreRasterisedAtTheSizeTheyAreDrawn) {
    SpriteCatalog sprites;
    const SpriteId panel = sprites.Id("ui_panel");  // 480 x 480 of its own
    RenderStats stats;
    sdl::SpriteCache cache(renderer, FELLWOOD_DATA_DIR "/art", sprites, log, stats);
    for (auto [w, h] : {std::pair{620, 860}, {300, 120}, {480, 480}}) {
        const sdl::SpriteCache::Raster r = cache.Get(panel, w, h);
        ASSERT_NE(r.texture, nullptr);
        int tw = 0, th = 0;
        SDL_QueryTexture(r.texture, nullptr, nullptr, &tw, &th);
        EXPECT_EQ(tw, w);
        EXPECT_EQ(th, h);
    }
    // Each size keeps its own raster: going back to the first is no new work.
    const auto made = stats.spritesRasterised;
    cache.Get(panel, 620, 860);
    EXPECT_EQ(stats.spritesRasterised, made);
}

TEST_F(RendererTest, TextRasterisesOnlyWhenALabelOrTheScaleChanges) {
    test::GameRig rig;
    rig.game->Start();
    rig.game->Advance(1.0);
    Game& g = *rig.game;
    SceneRenderer& r = Drawer(g.sprites, FELLWOOD_DATA_DIR "/art");

    Draw(g.scene, g.camera);
    const RenderStats first = r.stats();
    ASSERT_GT(first.textRasterised, 0u);
    ASSERT_GT(first.spritesRasterised, 0u);

    Draw(g.scene, g.camera);
    EXPECT_EQ(r.stats().textRasterised, first.textRasterised);
    EXPECT_EQ(r.stats().spritesRasterised, first.spritesRasterised);

    Node* wood = g.scene.Find("Canvas/HUD/CurrencyBar/Wood/Value");
    ASSERT_NE(wood, nullptr);
    wood->label().SetText(wood->label().text() + "1");
    Draw(g.scene, g.camera);
    EXPECT_EQ(r.stats().textRasterised, first.textRasterised + 1);

    // A denser screen needs every text and picture again, once.
    r.SetOutputScale(1.5f);
    Draw(g.scene, g.camera);
    Draw(g.scene, g.camera);
    EXPECT_EQ(r.stats().textRasterised, 2 * first.textRasterised + 1);
    EXPECT_GT(r.stats().spritesRasterised, first.spritesRasterised);
}

// A picture prepared on the worker gets its texture in a frame with time to spare, not in the
// frame that first draws it; a frame with no time to spare takes none.
TEST_F(RendererTest, PreparedPicturesAreTakenBeforeTheyAreAskedFor) {
    SpriteCatalog sprites;
    const SpriteId panel = sprites.Id("ui_panel");
    RenderStats stats;
    sdl::SpriteCache cache(renderer, FELLWOOD_DATA_DIR "/art", sprites, log, stats);
    cache.SetProgressive(true);
    const auto second = SDL_GetPerformanceFrequency();
    cache.Prepare(panel, 300, 120);
    // Until the worker is done there is nothing to take; once it is, no time means none is taken.
    for (int i = 0; i < 1000 && cache.TakePrepared(0); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(stats.spritesRasterised, 0u);
    EXPECT_TRUE(cache.TakePrepared(SDL_GetPerformanceCounter() + second));
    ASSERT_EQ(stats.spritesRasterised, 1u);
    const sdl::SpriteCache::Raster r = cache.Get(panel, 300, 120);
    ASSERT_NE(r.texture, nullptr);
    EXPECT_EQ(r.width, 300);
    EXPECT_EQ(stats.spritesRasterised, 1u) << "the frame that drew it made it again";
}

// As the window draws, the texts of windows not shown yet are made in frames with time to spare,
// so a window that opens makes none in its first frame; after a change of language, again.
TEST_F(RendererTest, WindowsTextsAreReadyBeforeTheyFirstShow) {
    test::GameRig rig;
    Game& g = *rig.game;
    SceneRenderer& r = Playing(g);
    Settle(g, 120);
    const struct {
        const char* button;
        const char* window;
    } kWindows[] = {{"Canvas/HUD/SettingsButton", "Canvas/Settings"}, {"Canvas/HUD/BagButton", "Canvas/Inventory"}};
    for (const char* language : {"en", "ja"}) {
        ASSERT_TRUE(g.managerTranslation.SetLanguage(Translations::LanguageIdOfCode(language)));
        Settle(g, 120);
        for (const auto& w : kWindows) {
            SCOPED_TRACE(std::string(language) + " " + w.window);
            ASSERT_TRUE(g.Click(w.button));
            g.Frame(Game::kFrame);
            ASSERT_TRUE(g.scene.Find(w.window)->activeInHierarchy());
            const auto before = r.stats().textRasterised;
            r.Draw(g.scene, g.camera);
            EXPECT_EQ(r.stats().textRasterised, before) << "texts made in the frame the window first showed in";
            // Its spare time may go to hidden labels (the about page's title follows the about
            // button's text when the window opens), after it is shown.
            r.UseSpareTime(g.scene, 0.002);
            g.KeyDown("escape");
            Settle(g, 30);
        }
    }
}

// What is not shown yet is made in the time a frame leaves after it is shown, never while the
// frame draws, and no further than that time goes.
TEST_F(RendererTest, HiddenTextsAreMadeOnlyInTheSpareTimeAfterAFrame) {
    Scene scene;
    SpriteCatalog sprites;
    Camera camera;
    constexpr int kHidden = 40;
    for (int i = 0; i < kHidden; ++i) {
        Node& n = scene.Create("Hidden" + std::to_string(i), &scene.canvas());
        n.label().SetText("Word " + std::to_string(i));
        n.SetActive(false);
    }
    SceneRenderer& r = Drawer(sprites, dir);
    r.SetProgressive(true);
    r.SetIncremental(true);
    for (int i = 0; i < 10; ++i) r.Draw(scene, camera);
    EXPECT_EQ(r.stats().textRasterised, 0u) << "frames made hidden texts while drawing";
    r.UseSpareTime(scene, 0);
    r.UseSpareTime(scene, -0.01);
    EXPECT_EQ(r.stats().textRasterised, 0u) << "hidden texts made with no time to spare";
    EXPECT_TRUE(r.readying());
    // A text started is finished, but none begins once the time is up.
    r.UseSpareTime(scene, 1e-6);
    EXPECT_LE(r.stats().textRasterised, 1u);
    for (int i = 0; i < 1000 && r.readying(); ++i) {
        r.Draw(scene, camera);
        r.UseSpareTime(scene, 0.002);
    }
    ASSERT_FALSE(r.readying());
    EXPECT_EQ(r.stats().textMadeAhead, static_cast<std::uint64_t>(kHidden));
    EXPECT_EQ(r.stats().textRasterised, r.stats().textMadeAhead);
    scene.Find("Canvas/Hidden7")->SetActive(true);
    r.Draw(scene, camera);
    EXPECT_EQ(r.stats().textRasterised, static_cast<std::uint64_t>(kHidden)) << "a text made ready was made again";
}

// A picture a node shows in turn (the next frame of its animation) is made ahead at the node's
// size, in spare time: the frame that swaps to it only copies it.
TEST_F(RendererTest, APictureANodeShowsInTurnIsMadeAheadAtItsSize) {
    for (const auto& [name, colour] : {std::pair{"step_a", "#ff0000"}, std::pair{"step_b", "#0000ff"}})
        std::ofstream(dir / (std::string(name) + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"40\"><rect width=\"30\" height=\"40\" fill=\""
            << colour << "\"/></svg>";
    Scene scene;
    SpriteCatalog sprites;
    Camera camera;
    Image& body = scene.Create("Hero", &scene.world()).image();
    body.sprite = sprites.Id("step_a");
    body.size = {1.5f, 2};
    body.ahead = {sprites.Id("step_b")};
    SceneRenderer& r = Drawer(sprites, dir);
    r.SetProgressive(true);
    r.SetIncremental(true);
    for (int i = 0; i < 500 && r.stats().spritesRasterised < 2; ++i) {
        r.Draw(scene, camera);
        r.UseSpareTime(scene, 0.002);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(r.stats().spritesRasterised, 2u) << "the next picture was never made ahead";
    body.sprite = sprites.Id("step_b");
    Draw(scene, camera);
    EXPECT_EQ(r.stats().spritesRasterised, 2u) << "the frame that showed the next picture rasterised it";
    EXPECT_EQ(At(360, 640), 0x0000ffu);
}

TEST_F(RendererTest, LabelsHiddenForLongGiveBackTheirTexture) {
    const struct {
        int hiddenFrames;
        std::uint64_t rasterisedOnReturn;
    } cases[] = {{300, 0}, {static_cast<int>(sdl::TextCache::kForgetAfterFrames) + 100, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hiddenFrames);
        Scene scene;
        SpriteCatalog sprites;
        Camera camera;
        Node& n = scene.Create("Word", &scene.canvas());
        n.localPosition = {360, 640, 0};
        n.label().SetText("Hit");
        SceneRenderer& r = Drawer(sprites, dir);
        Draw(scene, camera);
        n.SetActive(false);
        for (int i = 0; i < c.hiddenFrames; ++i) r.Draw(scene, camera);
        n.SetActive(true);
        const auto before = r.stats().textRasterised;
        Draw(scene, camera);
        EXPECT_EQ(r.stats().textRasterised - before, c.rasterisedOnReturn);
    }
}

// Floating numbers and counters keep going back to texts they showed a moment ago: such a text
// takes back the texture it had rather than rasterising again, and looks exactly as if it had.
TEST_F(RendererTest, ATextShownAgainTakesBackItsTextureInsteadOfRasterising) {
    Scene scene;
    SpriteCatalog sprites;
    Camera camera;
    Node& a = scene.Create("A", &scene.canvas());
    Node& b = scene.Create("B", &scene.canvas());
    a.localPosition = {200, 400, 0};
    b.localPosition = {500, 800, 0};
    a.label().SetText("-12");
    b.label().SetText("+3");
    SceneRenderer& r = Drawer(sprites, dir);
    Draw(scene, camera);
    const struct {
        Node* node;
        const char* text;
        Color colour;
        std::uint64_t rasterised;
    } steps[] = {
        {&a, "-13", {1, 1, 1, 1}, 1},
        {&a, "-12", {1, 1, 1, 1}, 0},       // its own text of a moment ago
        {&b, "-13", {1, 1, 1, 1}, 0},       // what the other label no longer shows
        {&b, "-13", {1, 0.2f, 0.2f, 1}, 1},  // the same words in another colour are another picture
        {&a, "+3", {1, 1, 1, 1}, 0},
    };
    std::vector<Uint32> shown(static_cast<std::size_t>(surface->w * surface->h));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        step.node->label().SetText(step.text);
        step.node->label().SetColor(step.colour);
        const auto before = r.stats().textRasterised;
        Draw(scene, camera);
        EXPECT_EQ(r.stats().textRasterised - before, step.rasterised);
        std::copy_n(static_cast<const Uint32*>(surface->pixels), shown.size(), shown.begin());
        {
            SceneRenderer fresh(renderer, dir, sprites, log);
            fresh.Draw(scene, camera);
            SDL_RenderFlush(renderer);
        }
        EXPECT_TRUE(std::equal(shown.begin(), shown.end(), static_cast<const Uint32*>(surface->pixels)))
            << "the taken-back texture differs from the text rasterised afresh";
    }
}

// Texts that change while shown are made again from warm fonts, kept at their size and outline
// with their glyphs loaded, once a spare moment has opened them: each such text, plain or with
// its rim, is the same picture as one made afresh in the face's own font.
TEST_F(RendererTest, ATextMadeAgainFromAWarmFontIsThePictureMadeAfresh) {
    Scene scene;
    Label& rimmed = scene.Create("Timer", &scene.canvas()).label();
    Label& plain = scene.Create("Life", &scene.canvas()).label();
    plain.outline = false;
    plain.SetSize(22);
    RenderStats stats, freshStats;
    sdl::TextCache cache(renderer, log, stats);
    std::uint64_t frame = 0;
    rimmed.SetText("4:59");
    plain.SetText("56 / 56");
    cache.Get(rimmed, 1, ++frame);
    cache.Get(plain, 1, frame);
    for (const char* text : {"4:58", "22 / 56", "4:57", "+15", "0 / 56"}) {
        SCOPED_TRACE(text);
        for (Label* label : {&rimmed, &plain}) {
            label->SetText(text);
            const auto made = Picture(cache.Get(*label, 1, ++frame));
            sdl::TextCache fresh(renderer, log, freshStats);
            EXPECT_EQ(made, Picture(fresh.Get(*label, 1, 1)))
                << (label == &rimmed ? "with its rim" : "plain");
        }
        while (cache.OpenWishedFont()) {
        }
    }
    EXPECT_EQ(cache.warmFonts(), 3u);  // the timer's fill and rim, the plain count
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// A text a label is known to read next is made ahead and taken, not rasterised, when the label
// comes to read it, as the same picture a fresh cache makes; one made for another look is not.
TEST_F(RendererTest, ATextMadeAheadIsTakenOnlyWhenTheLabelReadsItAsMade) {
    Scene scene;
    Label& level = scene.Create("Level", &scene.canvas()).label();
    level.SetSize(50);
    RenderStats stats, freshStats;
    sdl::TextCache cache(renderer, log, stats);
    std::string language;
    const struct {
        const char* name;
        std::function<void()> between;  // what happens after the text ahead is made
        std::uint64_t rasterised;       // to draw the label once it reads the text
        const char* reads = nullptr;    // the text it comes to read, if not the one ahead
    } cases[] = {
        {"as made", [] {}, 0},
        {"as made, with the text ahead moved on since", [&] { level.SetAhead("Level 9!"); }, 0},
        {"in another colour", [&] { level.SetColor({1, 0.2f, 0.2f, 1}); }, 1},
        {"in a smaller box", [&] { level.SetBox({120, 40}); }, 1},
        {"after a change of language", [&] { cache.SetLanguage(language = "ru"); }, 1},
        {"reading another text", [] {}, 1, "Level 99!"},
    };
    std::uint64_t frame = 0;
    int n = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cache.SetLanguage(language = "en");
        level.SetColor({1, 1, 1, 1});
        level.SetBox({});
        level.SetText("Level " + std::to_string(n) + "!");
        const std::string next = "Level " + std::to_string(++n) + "!";
        level.SetAhead(next);
        cache.Get(level, 1, ++frame);
        EXPECT_FALSE(cache.AheadReady(level, 1));
        cache.MakeAhead(level, 1);
        EXPECT_TRUE(cache.AheadReady(level, 1));
        EXPECT_FALSE(cache.AheadReady(level, 2)) << "made for another density";
        c.between();
        level.SetText(c.reads ? c.reads : next);
        const auto before = stats.textRasterised;
        const auto made = Picture(cache.Get(level, 1, ++frame));
        EXPECT_EQ(stats.textRasterised - before, c.rasterised);
        sdl::TextCache fresh(renderer, log, freshStats);
        fresh.SetLanguage(language);
        EXPECT_EQ(made, Picture(fresh.Get(level, 1, 1)));
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// The level-up's ribbon words, the badge's new number and the counters its reward and the new
// level change are made ahead in spare time, so its first frame makes no text of its own: only
// the one any gain of experience makes (the bar). In English the level pays gems, in Japanese not.
TEST_F(RendererTest, ALevelUpsFirstFrameMakesNoTextOfItsOwn) {
    test::GameRig rig;
    Game& g = *rig.game;
    SceneRenderer& r = Playing(g);
    // Texts made to draw the frame after a gain of `exp`.
    auto drawnAfterGain = [&](int exp) {
        g.character.AddExp(exp, false, true);
        g.Frame(Game::kFrame);
        const auto before = r.stats().textRasterised - r.stats().textMadeAhead;
        r.Draw(g.scene, g.camera);
        return r.stats().textRasterised - r.stats().textMadeAhead - before;
    };
    const Node& ribbon = *g.scene.Find("Canvas/LevelUp");
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(g.managerTranslation.SetLanguage(Translations::LanguageIdOfCode(language)));
        Settle(g, 120);
        const auto gain = drawnAfterGain(1);
        Settle(g, 30);
        const int level = g.character.Level;
        const auto levelUp = drawnAfterGain(g.character.ExpRequire() - g.character.Exp + 1);
        ASSERT_EQ(g.character.Level, level + 1);
        ASSERT_TRUE(ribbon.activeInHierarchy());
        EXPECT_EQ(levelUp, gain) << "texts made in the level-up's first frame";
        EXPECT_EQ(g.scene.Find("Canvas/HUD/Hero/LevelBadge/Value")->label().text(), std::to_string(level + 1));
        Settle(g, 400);  // the ribbon goes
        ASSERT_FALSE(ribbon.activeInHierarchy());
    }
}

TEST_F(RendererTest, ArtThatCannotBeReadDrawsAMagentaBlockAndLogsOnce) {
    const struct {
        const char* what;
        const char* bytes;  // null: no file at all
    } cases[] = {{"missing", nullptr}, {"empty", ""}, {"garbage", "\x01\x02 this is not a picture <<<"},
                 {"an empty picture", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string name = std::string("broken_") + c.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        if (c.bytes) std::ofstream(dir / (name + ".svg"), std::ios::binary) << c.bytes;
        Scene scene;
        SpriteCatalog sprites;
        Camera camera;
        Node& n = scene.Create("Thing", &scene.world());
        n.image().sprite = sprites.Id(name);
        n.image().size = {1, 1};
        log.lines.clear();
        Drawer(sprites, dir);
        Draw(scene, camera);
        Draw(scene, camera);
        EXPECT_EQ(At(360, 640), kMagenta);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
    }
}

// Placement checked with magenta placeholders: a camera at the origin puts world (0,0) at the
// screen's centre (360,640) with 80 px to a unit.
TEST_F(RendererTest, PicturesSitOnTheirPivotAndTurnCounterClockwise) {
    struct Probe {
        int x, y;
        bool covered;
    };
    const struct {
        const char* what;
        bool canvas;
        std::function<void(Node&, Image&)> setup;
        std::vector<Probe> probes;
    } cases[] = {
        {"bottom-left pivot grows up and right", false, [](Node&, Image& i) { i.pivot = {0, 0}; },
         {{400, 600, true}, {320, 680, false}, {320, 600, false}}},
        {"top-right pivot grows down and left", false, [](Node&, Image& i) { i.pivot = {1, 1}; },
         {{320, 680, true}, {400, 600, false}}},
        {"world y points up", false, [](Node& n, Image&) { n.localPosition = {0, 2, 0}; },
         {{360, 480, true}, {360, 800, false}}},
        {"children add their parent's position", false,
         [](Node& n, Image&) {
             n.parent()->localPosition = {2, 0, 0};
             n.localPosition = {0, -1, 0};
         },
         {{520, 720, true}, {360, 640, false}}},
        {"fill keeps the left part", false,
         [](Node&, Image& i) {
             i.size = {2, 1};
             i.fill = 0.5f;
         },
         {{300, 640, true}, {345, 640, true}, {380, 640, false}}},
        {"rotation is counter-clockwise about the pivot", false,
         [](Node& n, Image& i) {
             i.size = {2, 0.5f};
             i.pivot = {0, 0};
             n.rotation = 90;
         },
         {{340, 520, true}, {440, 620, false}, {380, 720, false}}},
        {"flip mirrors about the pivot", false,
         [](Node&, Image& i) {
             i.pivot = {0, 0};
             i.flipX = true;
         },
         {{320, 600, true}, {400, 600, false}}},
        {"scale grows the picture", false, [](Node& n, Image&) { n.scale = 2; }, {{430, 640, true}, {470, 640, false}}},
        {"alpha zero hides", false, [](Node& n, Image&) { n.alpha = 0; }, {{360, 640, false}}},
        {"an inactive parent hides", false, [](Node& n, Image&) { n.parent()->SetActive(false); }, {{360, 640, false}}},
        {"canvas y points down from the top", true,
         [](Node& n, Image& i) {
             n.localPosition = {100, 1200, 0};
             i.size = {40, 40};
         },
         {{100, 1200, true}, {100, 80, false}}},
        {"canvas top-left pivot grows down and right", true,
         [](Node& n, Image& i) {
             n.localPosition = {200, 200, 0};
             i.size = {40, 40};
             i.pivot = {0, 1};
         },
         {{220, 220, true}, {180, 180, false}}},
    };
    // At full size, and in a window three quarters the size (turned pictures are then turned in
    // the window's own pixels).
    for (const float s : {1.f, 0.75f}) {
        if (s != 1) Shrink(s);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at a scale of " + std::to_string(s));
            Scene scene;
            SpriteCatalog sprites;
            Camera camera;
            Node& holder = scene.Create("Holder", c.canvas ? &scene.canvas() : &scene.world());
            Node& n = scene.Create("Thing", &holder);
            n.image().sprite = sprites.Id("not_drawn_yet");
            n.image().size = {1, 1};
            c.setup(n, n.image());
            Drawer(sprites, dir);
            Draw(scene, camera);
            for (const Probe& p : c.probes)
                EXPECT_EQ(At(static_cast<int>(std::lround(static_cast<float>(p.x) * s)),
                             static_cast<int>(std::lround(static_cast<float>(p.y) * s))),
                          p.covered ? kMagenta : kClear)
                    << "at " << p.x << "," << p.y;
        }
    }
}

// Scenery is two wide tiles laid edge to edge; wherever the edge falls on screen, on a whole pixel
// or between two, there must be no line between them.
TEST_F(RendererTest, SceneryTilesMeetWithoutASeam) {
    std::ofstream(dir / "tile.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2360\" height=\"1320\" viewBox=\"0 0 2360 1320\">"
           "<rect x=\"0\" y=\"0\" width=\"2360\" height=\"1320\" fill=\"#3080c0\"/></svg>";
    for (float cameraX : {14.75f, 14.0f, 15.33f, 16.1f}) {
        SCOPED_TRACE(cameraX);
        Scene scene;
        SpriteCatalog sprites;
        Camera camera;
        camera.position = {cameraX, 0, 0};
        for (int i = 0; i < 2; ++i) {
            Node& tile = scene.Create("Tile", &scene.world());
            tile.localPosition = {29.5f * static_cast<float>(i), 0, 0};
            tile.image().sprite = sprites.Id("tile");
            tile.image().size = {29.5f, 16.5f};
        }
        Drawer(sprites, dir);
        Draw(scene, camera);
        const int seam = static_cast<int>(360 + (14.75f - cameraX) * 80);
        for (int y : {10, 640, 1270})
            for (int x = seam - 2; x <= seam + 2; ++x) EXPECT_EQ(At(x, y), 0x3080c0u) << "at " << x << "," << y;
    }
}

// SDL samples a stretched copy cut by a clip a pixel apart from the same copy drawn whole, so a
// part drawn again must not cut one: a small picture passing over a soft shadow stretched by a
// fraction of a pixel (as the hero's is) leaves the very pixels a full drawing does.
TEST_F(RendererTest, APartDrawnAgainNeverCutsAStretchedPicture) {
    std::ofstream(dir / "ground.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"72\" height=\"128\" viewBox=\"0 0 72 128\">"
           "<rect width=\"72\" height=\"128\" fill=\"#3080c0\"/></svg>";
    std::ofstream(dir / "shadow.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"31\" viewBox=\"0 0 120 31\">"
           "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#000000\" "
           "stop-opacity=\"0.1\"/><stop offset=\"1\" stop-color=\"#ffe0a0\" stop-opacity=\"0.9\"/></linearGradient></defs>"
           "<rect width=\"120\" height=\"31\" fill=\"url(#g)\"/><rect x=\"10\" width=\"3\" height=\"31\" fill=\"#802020\"/>"
           "<rect x=\"50\" width=\"5\" height=\"31\" fill=\"#208020\" fill-opacity=\"0.6\"/></svg>";
    std::ofstream(dir / "ball.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                                       "<circle cx=\"8\" cy=\"8\" r=\"7\" fill=\"#f0f0f0\"/></svg>";
    Scene scene;
    SpriteCatalog sprites;
    Ground(scene, sprites);
    Node& shadow = scene.Create("Shadow", &scene.canvas());
    shadow.localPosition = {300, 600, 0};
    shadow.image().sprite = sprites.Id("shadow");
    shadow.image().size = {119.4f, 30.4f};  // rasterised 120x31, copied onto 119x30
    Node& ball = scene.Create("Ball", &scene.canvas());
    ball.image().sprite = sprites.Id("ball");
    ball.image().size = {16, 16};

    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* fullRenderer = SDL_CreateSoftwareRenderer(full);
    ASSERT_NE(fullRenderer, nullptr);
    {
        SceneRenderer everything(fullRenderer, dir, sprites, log);
        SceneRenderer& changes = Drawer(sprites, dir);
        changes.SetIncremental(true);
        for (int step = 0; step < 40; ++step) {
            ball.localPosition = {226.f + 4.f * static_cast<float>(step), 590.f + static_cast<float>(step % 7) * 3.f, 0};
            everything.Draw(scene, Camera{});
            SDL_RenderFlush(fullRenderer);
            changes.Draw(scene, Camera{});
            SDL_RenderFlush(renderer);
            if (step > 0) {
                ASSERT_FALSE(changes.ChangedParts().empty()) << "step " << step << " drew the whole screen";
            }
            long differing = 0;
            for (int y = 0; y < 1280; ++y)
                for (int x = 0; x < 720; ++x)
                    differing += static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] !=
                                 static_cast<const Uint32*>(full->pixels)[y * full->pitch / 4 + x];
            ASSERT_EQ(differing, 0) << "step " << step << ": pixels that differ";
        }
    }
    SDL_DestroyRenderer(fullRenderer);
    SDL_FreeSurface(full);
}

// On the software renderer a picture is copied one to one wherever it can be: a size of a
// fraction drawn at its raster's whole size, the part a fill leaves as whole columns of the
// picture, never squeezed by the fraction (SDL's slow path, and a column of the art lost). Nor
// does the column an even-width texture is kept wider by ever show.
TEST_F(RendererTest, APictureIsCopiedOneToOneToItsOwnEdges) {
    std::ofstream(dir / "edge.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
           "<rect width=\"16\" height=\"64\" fill=\"#c03020\"/><rect x=\"16\" width=\"48\" height=\"64\" fill=\"#2040c0\"/></svg>";
    constexpr Uint32 kRed = 0xc03020, kBlue = 0x2040c0;
    const std::vector<std::pair<int, Uint32>> whole{{100, kRed}, {115, kRed}, {116, kBlue}, {163, kBlue}, {164, kClear}};
    const struct {
        const char* how;
        float width;
        float stretchY;
        float fill;
        std::vector<std::pair<int, Uint32>> columns;  // screen column, its colour
    } cases[] = {
        {"at its own size", 64, 1, 1, whole},
        {"stretched taller", 64, 1.5f, 1, whole},
        {"a fraction narrower than its raster", 63.4f, 1, 1, whole},
        {"cut short by its fill", 64, 1, 0.25f, {{100, kRed}, {115, kRed}, {116, kClear}}},
        {"cut by a fill that ends inside a column", 64, 1, 0.34f, {{115, kRed}, {116, kBlue}, {121, kBlue}, {122, kClear}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Scene scene;
        SpriteCatalog sprites;
        Node& n = scene.Create("Edge", &scene.canvas());
        n.localPosition = {132, 132, 0};  // 100..163 across
        n.stretchY = c.stretchY;
        n.image().sprite = sprites.Id("edge");
        n.image().size = {c.width, 64};
        n.image().fill = c.fill;
        Drawer(sprites, dir);
        Draw(scene, Camera{});
        for (int y : {110, 120, 150})
            for (auto [x, colour] : c.columns) EXPECT_EQ(At(x, y), colour) << "at " << x << "," << y;
    }
}

// A see-through picture over its parent's picture (a shade over a button) is drawn from the two
// composed on the software renderer; it must leave the very pixels blending it leaves, wherever
// the parent has a soft edge, however much of the shade a fill leaves and wherever the two stand.
TEST_F(RendererTest, AShadeOverItsParentLooksAsIfBlended) {
    std::ofstream(dir / "face.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\" viewBox=\"0 0 96 96\">"
           "<circle cx=\"48\" cy=\"46\" r=\"44\" fill=\"#e07030\"/><rect x=\"20\" y=\"40\" width=\"56\" height=\"9\" fill=\"#f0e0a0\"/></svg>";
    std::ofstream(dir / "shade.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\" viewBox=\"0 0 96 96\">"
           "<circle cx=\"48\" cy=\"46\" r=\"45.5\" fill=\"#1a0f0a\" fill-opacity=\"0.55\"/></svg>";
    const struct {
        const char* how;
        float fill;
        Vec3 at;
    } cases[] = {
        {"whole", 1, {200, 300, 0}},
        {"cut by its fill", 0.6f, {200, 300, 0}},
        {"pressed down a few pixels", 0.35f, {200, 307, 0}},
    };
    SpriteCatalog sprites;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        std::vector<Uint32> seen[2];
        for (const bool child : {true, false}) {
            Scene scene;
            Node& face = scene.Create("Face", &scene.canvas());
            face.localPosition = c.at;
            face.image().sprite = sprites.Id("face");
            face.image().size = {96, 96};
            // As the face's child it is composed; as a picture of its own at the same place, blended.
            Node& shade = scene.Create("Shade", child ? &face : &scene.canvas());
            shade.localPosition = child ? Vec3{0, 0, 0} : c.at;
            shade.image().sprite = sprites.Id("shade");
            shade.image().size = {96, 96};
            shade.image().fill = c.fill;
            shade.image().fillVertical = true;
            Drawer(sprites, dir);
            Draw(scene, Camera{});
            for (int y = 240; y < 370; ++y)
                for (int x = 140; x < 260; ++x) seen[child ? 0 : 1].push_back(At(x, y));
        }
        std::size_t differ = 0;
        for (std::size_t i = 0; i < seen[0].size(); ++i) differ += seen[0][i] != seen[1][i] ? 1 : 0;
        EXPECT_EQ(differ, 0u);
        const auto under = static_cast<std::size_t>(c.at.y + 30 - 240) * 120 + 60;  // low on the face, where every fill shades
        EXPECT_NE(seen[0][under], 0xe07030u) << "the shade shows on the face";
    }
}

// Solid pictures that cover the whole screen leave nothing to clear; a gap of a single row or
// column between them must still show the clear colour, never the last frame's pixels.
TEST_F(RendererTest, TheScreenIsClearedWhereverSolidPicturesLeaveAGap) {
    std::ofstream(dir / "band.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"640\" viewBox=\"0 0 720 640\">"
           "<rect width=\"720\" height=\"320\" fill=\"#3080c0\"/><rect y=\"320\" width=\"720\" height=\"320\" fill=\"#c08030\"/></svg>";
    struct Gap {
        const char* name;
        float topX, bottomY;    // where the upper band's centre and the lower band's centre sit
        std::vector<std::pair<int, int>> clear;  // pixels nothing covers
    };
    const std::vector<Gap> gaps{
        {"edge to edge", 360, 960, {}},
        {"one row apart", 360, 961, {{0, 640}, {719, 640}}},
        {"the upper band a column short of the left edge", 361, 960, {{0, 0}, {0, 639}}},
    };
    SpriteCatalog sprites;
    for (const Gap& g : gaps) {
        SCOPED_TRACE(g.name);
        Scene scene;
        for (auto [x, y] : {std::pair{g.topX, 320.f}, {360.f, g.bottomY}}) {
            Node& band = scene.Create("Band", &scene.canvas());
            band.localPosition = {x, y, 0};
            band.image().sprite = sprites.Id("band");
            band.image().size = {720, 640};
        }
        Drawer(sprites, dir);
        SDL_SetClipRect(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 255, 255));  // the last frame
        Draw(scene, Camera{});
        for (auto [x, y] : g.clear) EXPECT_EQ(At(x, y), kClear) << x << "," << y;
        for (int y = 0; y < 1280; y += 7)
            for (int x : {0, 1, 359, 718, 719}) ASSERT_NE(At(x, y), kMagenta) << x << "," << y << " kept the last frame";
        EXPECT_EQ(At(360, 100), 0x3080c0u);
        EXPECT_EQ(At(360, 1200), 0xc08030u);
    }
}

TEST_F(RendererTest, LargePicturesShowAQuickRasterUntilTheFullOneIsReadyWhenProgressive) {
    std::ofstream(dir / "wide.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"1000\" viewBox=\"0 0 2000 1000\">"
           "<rect x=\"0\" y=\"0\" width=\"2000\" height=\"1000\" fill=\"#3080c0\"/>"
           "<rect x=\"0\" y=\"0\" width=\"400\" height=\"400\" fill=\"#c08030\"/></svg>";
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive);
        SpriteCatalog catalog;
        SpriteId id = catalog.Id("wide");
        RenderStats stats;
        sdl::SpriteCache cache(renderer, dir, catalog, log, stats);
        cache.SetProgressive(progressive);
        EXPECT_EQ(cache.Get(id, 2000, 1000).width, progressive ? 500 : 2000);
        int width = 0;
        for (int i = 0; i < 500 && width != 2000; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            width = cache.Get(id, 2000, 1000).width;
        }
        EXPECT_EQ(width, 2000);
        EXPECT_TRUE(cache.Get(id, 2000, 1000).opaque);
        EXPECT_EQ(stats.spritesRasterised, progressive ? 2u : 1u);
        // A small picture never waits on a worker.
        std::ofstream(dir / "small.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"10\" height=\"10\"/>"
               "<rect width=\"5\" height=\"5\" fill=\"#ffffff\"/></svg>";
        EXPECT_EQ(cache.Get(catalog.Id("small"), 64, 64).width, 64);
    }
}

// A veil of one colour keeps a pixel of itself, not a screen of it, and still covers its place
// with its colour and see-through share.
TEST_F(RendererTest, APictureOfOneColourIsKeptAsAPixelAndDrawnAsAFill) {
    std::ofstream(dir / "veil.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\" viewBox=\"0 0 8 8\">"
                                       "<rect width=\"8\" height=\"8\" fill=\"#204060\" fill-opacity=\"0.5\"/></svg>";
    SpriteCatalog sprites;
    {
        RenderStats stats;
        sdl::SpriteCache cache(renderer, dir, sprites, log, stats);
        const sdl::SpriteCache::Raster r = cache.Get(sprites.Id("veil"), 720, 1280);
        EXPECT_TRUE(r.uniform);
        EXPECT_EQ(r.width, 1);
        EXPECT_NEAR(r.colour[3], 128, 1);
    }
    Scene scene;
    Node& veil = scene.Create("Veil", &scene.canvas());
    veil.localPosition = {360, 640, 0};
    veil.image().sprite = sprites.Id("veil");
    veil.image().size = {720, 1280};
    Drawer(sprites, dir);
    Draw(scene, Camera{});
    // Half of 0x204060 over the dark clear colour 0x14261a, on every corner of the screen.
    for (auto [x, y] : {std::pair{0, 0}, {719, 0}, {0, 1279}, {719, 1279}, {360, 640}}) {
        const Uint32 c = At(x, y);
        EXPECT_NEAR(static_cast<int>(c >> 16), (0x20 + 0x14) / 2, 2) << x << "," << y;
        EXPECT_NEAR(static_cast<int>(c >> 8 & 0xff), (0x40 + 0x26) / 2, 2) << x << "," << y;
        EXPECT_NEAR(static_cast<int>(c & 0xff), (0x60 + 0x1a) / 2, 2) << x << "," << y;
    }
    // A smaller one, taller than a strip of the quick path and hanging off the left edge, covers
    // exactly its own box.
    const Uint32 half = At(360, 640);
    veil.localPosition = {50, 700, 0};
    veil.image().size = {300, 300};  // x -100..200, y 550..850
    Draw(scene, Camera{});
    EXPECT_EQ(At(0, 550), half);
    EXPECT_EQ(At(199, 849), half);
    for (auto [x, y] : {std::pair{200, 700}, {100, 549}, {100, 850}})
        EXPECT_EQ(At(x, y), kClear) << x << "," << y << " lies outside the veil";
}

TEST_F(RendererTest, LayersThenTreeOrderThenCanvasDecideWhatIsOnTop) {
    constexpr Uint32 kRed = 0xff0000, kBlue = 0x0000ff;
    const struct {
        const char* what;
        int firstLayer, secondLayer;
        bool secondOnCanvas;
        Uint32 seen;
    } cases[] = {
        {"higher layer in front though made first", 1, 0, false, kRed},
        {"equal layers keep tree order", 1, 1, false, kBlue},
        {"canvas over any world layer", 9, 0, true, kBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        SpriteCatalog sprites;
        Camera camera;
        Node& first = scene.Create("Red", &scene.world());
        first.layer = c.firstLayer;
        first.image() = {sprites.Id("none"), {1, 1}, {0.5f, 0.5f}, 1, {1, 0, 0, 1}, false};
        Node& second = scene.Create("Blue", c.secondOnCanvas ? &scene.canvas() : &scene.world());
        second.layer = c.secondLayer;
        second.image() = {sprites.Id("none"), {1, 1}, {0.5f, 0.5f}, 1, {0, 0, 1, 1}, false};
        if (c.secondOnCanvas) {
            second.localPosition = {360, 640, 0};
            second.image().size = {80, 80};
        }
        Drawer(sprites, dir);
        Draw(scene, camera);
        EXPECT_EQ(At(360, 640), c.seen);
    }
}

TEST_F(RendererTest, TextLinesUpWithItsNode) {
    if (!fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")) GTEST_SKIP() << "no Latin font";
    const struct {
        const char* what;
        bool world;
        Align align;
        bool outline;
    } cases[] = {
        {"left starts at the node", false, Align::Left, false},
        {"left with a rim still starts at the node", false, Align::Left, true},
        {"right ends at the node", false, Align::Right, true},
        {"centre straddles the node", false, Align::Center, true},
        {"world text centred on its point", true, Align::Center, true},
        {"world text starting at its point (a result word after its number)", true, Align::Left, true},
        {"world text ending at its point (the number before its word)", true, Align::Right, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        SpriteCatalog sprites;
        Camera camera;
        Node& n = scene.Create("Text", c.world ? &scene.world() : &scene.canvas());
        n.localPosition = c.world ? Vec3{0, 0, 0} : Vec3{360, 640, 0};  // both land on (360,640)
        n.label().SetText("HELLO");
        n.label().SetSize(40);
        n.label().align = c.align;
        n.label().outline = c.outline;
        Drawer(sprites, dir);
        Draw(scene, camera);

        int minX = 720, maxX = -1, minY = 1280, maxY = -1;
        for (int y = 540; y < 740; ++y)
            for (int x = 0; x < 720; ++x)
                if (At(x, y) != kClear) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        ASSERT_GE(maxX, 0) << "no text drawn";
        EXPECT_GT(maxX - minX, 60) << "five capitals at 40 px are wider than that";
        const Align expected = c.align;
        const int tolerance = 5;
        const int edge = expected == Align::Left ? minX : expected == Align::Right ? maxX : (minX + maxX) / 2;
        EXPECT_NEAR(edge, 360, tolerance);
        // Capitals sit above the font's descent, so their middle is a little above the line's.
        EXPECT_NEAR((minY + maxY) / 2, 640, 8);
    }
}

TEST(TextFace, CjkTextIsToldApartFromLatinAndCyrillic) {
    const struct {
        const char* text;
        bool cjk;
    } cases[] = {
        {"Crit! 1234", false},
        {"\xD0\x9A\xD1\x80\xD0\xB8\xD1\x82!", false},  // Cyrillic
        {"\xE6\x9C\xA8", true},                        // a Chinese ideograph
        {"\xE3\x81\x8B", true},                        // hiragana
        {"\xEC\xB9\xB4", true},                        // a Hangul syllable
        {"Lvl. \xE6\x9C\xA8", true},
        {"\xE6\x9C", false},                           // cut off mid-character
        {"\xF0\x9F\x8C\xB2", false},                   // an emoji tree, outside the ranges
    };
    for (const auto& c : cases) EXPECT_EQ(sdl::NeedsCjkFont(c.text), c.cjk) << c.text;
}

}  // namespace
}  // namespace fw
