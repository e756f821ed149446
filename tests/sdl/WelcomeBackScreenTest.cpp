/*
 * Brings up the welcome-back window in nine languages, checks its label boxes and where their
 * texts come from, and writes a picture of each. One game serves the whole loop, so each pass sets
 * the times afresh, saves them, moves the fake clock, loads them, and dismisses the window before
 * the next language.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/ScreenTest.h"
#include "support/GameFixture.h"
#include "time/TimeRecords.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// The welcome back in every language, with every line shown: each text inside its box.
TEST(WelcomeBackScreen, EveryLanguageFitsTheWindow) {
    // SDL picks its video driver during SDL_Init, so the variable has to be set first.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner block destroys the game and the screenshots before SDL_Quit runs.
        test::GameRig rig;
        Game& game = *rig.game;
        CapturingLog log;
        Screenshots shots{game.sprites, FELLWOOD_DATA_DIR "/art", log};
        const fs::path dir = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output";
        fs::create_directories(dir);
        game.Start();
        game.Advance(2);
        for (const char* code : {"en", "ru", "es", "ja", "de", "no", "fr", "zh", "ko"}) {
            SCOPED_TRACE(code);
            ASSERT_TRUE(game.managerTranslation.SetLanguage(Translations::LanguageIdOfCode(code)));
            game.character.currencies[0] = 0;
            game.managerTime.timeToEndCrafts = {3000, 7000, -1, -1};
            game.managerTime.timeToAdsEnergy = 0;
            SaveTimePlayed(game.managerTime, rig.store);
            // The absence is 25200 + 3060 + 5 = 28265 seconds, longer than the 3000 and 7000 set
            // above. The save has to come before this jump and the load after it.
            rig.clock.Set(rig.clock.NowUtcSeconds() + 7 * 3600 + 51 * 60 + 5);
            LoadTimePlayed(game.managerTime, rig.store);
            ASSERT_TRUE(game.welcomeBack->shown());
            game.Advance(0.1);
            test::ExpectEveryLabelInsideItsBox(game.scene, log);
            test::ExpectEveryLabelFromTheKeyFiles(game);
            std::string error;
            ASSERT_TRUE(shots.Write(game.scene, game.camera, dir / ("welcome-back-" + std::string(code) + ".png"), error))
                << error;
            game.Click("Canvas/WelcomeBack/Dismiss");
        }
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
    SDL_Quit();
}

}  // namespace
}  // namespace fw
