// Pictures of the run's moments a player should be able to read at a glance, written to
// test-output/ for a person to look at: a blow, a fall with its rewards, the hero resting at no
// energy, and the very first frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/sdl/SdlRenderer.h"
#include "support/GameFixture.h"
#include "support/ScreenTest.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

class Moments : public test::ScreenTest {
protected:
    void SetUp() override {
        for (float offset : {5.f, 3.f, 4.f, 2.f, 11.f}) rig.random.Float(50).Float(offset).Int(15);
        fs::create_directories(dir);
    }
    void Shot(const char* name) {
        const fs::path png = dir / name;
        fs::remove(png);
        std::string error;
        ASSERT_TRUE(shots.Write(game.scene, game.camera, png, error)) << error;
        SDL_Surface* s = IMG_Load(png.string().c_str());
        ASSERT_NE(s, nullptr) << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        std::set<Uint32> colours;
        for (int y = 0; y < rgba->h; y += 40)
            for (int x = 0; x < rgba->w; x += 40)
                colours.insert(static_cast<Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x]);
        EXPECT_GT(colours.size(), 40u) << name;
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(s);
    }

    const fs::path dir = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output";
    test::GameRig rig;
    Game& game = *rig.game;
    CapturingLog log;
    Screenshots shots{game.sprites, FELLWOOD_DATA_DIR "/art", log};
};

TEST_F(Moments, ScreenshotsOfABlowAFallRestingAndTheFirstFrame) {
    game.Start();
    Shot("moment-first-frame.png");

    game.Advance(3.2);
    ASSERT_NE(game.run->player->enemyTree, nullptr);
    rig.random.Int(1).Int(99).Float(1).Int(99).Float(1).Float(0);  // a critical
    game.Click("Canvas/HUD/AttackButton");
    game.Advance(0.33);
    Shot("moment-blow.png");

    game.Advance(1);
    Tree& tree = *game.run->player->enemyTree;
    tree.curHp = 0;
    tree.CheckDead();
    game.Advance(0.75);
    Shot("moment-fall.png");

    // One energy left: the next tree takes it, and once that one falls the hero rests.
    game.character.currencies[0] = 1;
    game.Advance(3);
    Tree* next = game.run->player->enemyTree;
    ASSERT_NE(next, nullptr);
    next->curHp = 0;
    next->CheckDead();
    game.Advance(3);
    ASSERT_TRUE(game.run->player->waitingForEnergy());
    Shot("moment-resting.png");
}

}  // namespace
}  // namespace fw
