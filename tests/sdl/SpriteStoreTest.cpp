#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlSpriteStore.h"
#include "support/ScreenTest.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// The kept pictures of a second start: read back as they were made, and never trusted when
// anything about them is off.
class SpriteStoreTest : public test::ScreenTest {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("fellwood_store_" + std::to_string(getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        std::ifstream in(FELLWOOD_DATA_DIR "/art/ui_panel.svg", std::ios::binary);
        svg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(svg.empty());
    }
    void TearDown() override { fs::remove_all(folder); }

    // The pixels of a raster, row by row, for comparing two of them.
    static std::string Pixels(SDL_Surface* s) {
        std::string bytes;
        for (int y = 0; y < s->h; ++y)
            bytes.append(static_cast<const char*>(s->pixels) + y * s->pitch, static_cast<std::size_t>(s->w) * 4);
        return bytes;
    }

    fs::path folder;
    std::string svg;
};

TEST_F(SpriteStoreTest, ASecondStartReadsWhatTheFirstMade) {
    std::string first;
    {
        sdl::SpriteStore store(folder, "software");
        SDL_Surface* made = store.Raster(svg, 300, 120);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->w, 300);
        EXPECT_EQ(made->h, 120);
        first = Pixels(made);
        SDL_FreeSurface(made);
        EXPECT_EQ(store.made(), 1u);
        EXPECT_TRUE(fs::exists(store.PathOf(svg, 300, 120)));
    }
    sdl::SpriteStore again(folder, "software");
    SDL_Surface* read = again.Raster(svg, 300, 120);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(again.read(), 1u);
    EXPECT_EQ(again.made(), 0u);
    EXPECT_EQ(Pixels(read), first);
    SDL_FreeSurface(read);
}

// Another size, another renderer or a changed drawing each have their own entry; the old one is
// never read for them.
TEST_F(SpriteStoreTest, TheKeyIsTheDrawingItsSizeAndTheRenderer) {
    sdl::SpriteStore software(folder, "software"), opengl(folder, "opengl");
    const fs::path kept = software.PathOf(svg, 300, 120);
    EXPECT_NE(kept, software.PathOf(svg, 300, 121));
    EXPECT_NE(kept, opengl.PathOf(svg, 300, 120));
    std::string changed = svg;
    changed.insert(changed.find("</svg>"), "<rect width=\"10\" height=\"10\"/>");
    EXPECT_NE(kept, software.PathOf(changed, 300, 120));
}

TEST_F(SpriteStoreTest, ADamagedEntryIsMadeAgainAndWrittenAnew) {
    std::string good;
    {
        sdl::SpriteStore store(folder, "software");
        SDL_Surface* made = store.Raster(svg, 200, 80);
        ASSERT_NE(made, nullptr);
        good = Pixels(made);
        SDL_FreeSurface(made);
    }
    const fs::path file = sdl::SpriteStore(folder, "software").PathOf(svg, 200, 80);
    const auto size = fs::file_size(file);
    struct Damage {
        const char* what;
        std::function<void()> make;
    };
    const Damage damages[] = {
        {"a pixel flipped", [&] {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(size / 2));
             f.put('\x5a');
         }},
        {"cut short", [&] { fs::resize_file(file, size - 100); }},
        {"a byte too many", [&] { std::ofstream(file, std::ios::app | std::ios::binary).put('x'); }},
        {"the header overwritten", [&] {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.write("NOTOURS!", 8);
         }},
        {"the size in its header another", [&] {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(12);
             f.put('\x07');
         }},
        {"empty", [&] { std::ofstream(file, std::ios::trunc | std::ios::binary); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        d.make();
        sdl::SpriteStore store(folder, "software");
        SDL_Surface* got = store.Raster(svg, 200, 80);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(store.made(), 1u) << "rasterised again, not read";
        EXPECT_EQ(Pixels(got), good);
        SDL_FreeSurface(got);
        EXPECT_EQ(fs::file_size(file), size) << "written anew";
        sdl::SpriteStore next(folder, "software");
        SDL_FreeSurface(next.Raster(svg, 200, 80));
        EXPECT_EQ(next.read(), 1u) << "the rewritten entry is sound";
    }
}

TEST_F(SpriteStoreTest, AFolderThatCannotBeWrittenOnlyMeansRasterising) {
    fs::create_directories(folder);
    const fs::path blocked = folder / "file-in-the-way";
    std::ofstream(blocked) << "x";
    sdl::SpriteStore store(blocked / "sprites", "software");
    for (int i = 0; i < 2; ++i) {
        SDL_Surface* made = store.Raster(svg, 64, 64);
        ASSERT_NE(made, nullptr);
        SDL_FreeSurface(made);
    }
    EXPECT_EQ(store.made(), 2u);
    EXPECT_EQ(store.Raster("<svg this is not", 64, 64), nullptr);
}

// A board prepared ahead of its window waits in the folder, not in memory, and is read back in the
// frame that first shows it; an icon's raster stays in memory. A folder that cannot be written
// keeps the board in memory after all, rather than rasterising it twice.
TEST_F(SpriteStoreTest, PreparedBoardsWaitInTheFolderUntilShown) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SpriteCatalog catalog;
    const SpriteId panel = catalog.Id("ui_panel");
    const int icon = 60;
    ASSERT_LT(icon * icon, sdl::SpriteCache::kLeftInStorePixels);
    ASSERT_GE(620 * 860, sdl::SpriteCache::kLeftInStorePixels);
    const fs::path inTheWay = folder.string() + "-file";
    std::ofstream(inTheWay) << "a file where the folder would be";
    const struct {
        const char* what;
        fs::path folder;
        std::uint64_t made, read;
    } cases[] = {{"a folder of our own", folder, 2, 1}, {"a folder that cannot be made", inTheWay / "sprites", 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CapturingLog log;
        RenderStats stats;
        auto store = std::make_shared<sdl::SpriteStore>(c.folder, "software");
        sdl::SpriteCache cache(renderer, FELLWOOD_DATA_DIR "/art", catalog, log, stats);
        cache.SetStore(store);
        cache.Prepare(panel, 620, 860);
        cache.Prepare(panel, icon, icon);
        // Not progressive: a picture asked for waits for the worker's raster.
        for (const std::pair<int, int>& size : {std::pair{icon, icon}, {620, 860}, {620, 860}}) {
            std::pair<int, int> had{0, 0};
            if (SDL_Texture* texture = cache.Get(panel, size.first, size.second).texture)
                SDL_QueryTexture(texture, nullptr, nullptr, &had.first, &had.second);
            EXPECT_EQ(had, size) << "no texture, or not the size asked for";
        }
        EXPECT_EQ(store->made(), c.made) << "each raster made once";
        EXPECT_EQ(store->read(), c.read) << "the board read back once, the icon never";
        EXPECT_TRUE(log.lines.empty());
    }
    fs::remove(inTheWay);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// A board not drawn for a while gives its texture back and is read from the folder when drawn
// again, whole and at its size; a board drawn all along, an icon, or a board with no folder to
// read it from keeps its texture.
TEST_F(SpriteStoreTest, BoardsNotDrawnForAWhileAreReadBackWhenDrawnAgain) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SpriteCatalog catalog;
    const SpriteId panel = catalog.Id("ui_panel"), other = catalog.Id("ui_button");
    const int icon = 60;
    const std::uint64_t later = sdl::SpriteCache::kReleaseAfterFrames + 60;
    for (const bool withStore : {true, false}) {
        SCOPED_TRACE(withStore ? "with a folder" : "without a folder");
        CapturingLog log;
        RenderStats stats;
        auto store = std::make_shared<sdl::SpriteStore>(folder, "software");
        sdl::SpriteCache cache(renderer, FELLWOOD_DATA_DIR "/art", catalog, log, stats);
        if (withStore) cache.SetStore(store);
        auto size = [&](SpriteId id, int w, int h) {
            std::pair<int, int> had{0, 0};
            if (SDL_Texture* texture = cache.Get(id, w, h).texture)
                SDL_QueryTexture(texture, nullptr, nullptr, &had.first, &had.second);
            return had;
        };
        ASSERT_EQ(size(panel, 620, 860), std::pair(620, 860));
        ASSERT_EQ(size(panel, icon, icon), std::pair(icon, icon));
        ASSERT_EQ(size(other, 500, 400), std::pair(500, 400));
        const std::uint64_t made = stats.spritesRasterised;
        // The other board is drawn every second; the panel and the icon stand unused.
        for (std::uint64_t frame = 60; frame <= later; frame += 60) {
            cache.Release(frame);
            EXPECT_EQ(size(other, 500, 400), std::pair(500, 400));
        }
        EXPECT_EQ(stats.spritesRasterised, made) << "nothing made again while in use or too soon";
        EXPECT_EQ(size(panel, 620, 860), std::pair(620, 860));
        EXPECT_EQ(size(panel, icon, icon), std::pair(icon, icon));
        EXPECT_EQ(stats.spritesRasterised, made + (withStore ? 1 : 0)) << "only the unused board read back";
        EXPECT_EQ(store->read(), withStore ? 1u : 0u);
        EXPECT_TRUE(log.lines.empty());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace fw
