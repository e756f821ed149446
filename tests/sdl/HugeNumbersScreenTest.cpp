#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/SdlRenderer.h"
#include "support/GameFixture.h"
#include "support/ScreenTest.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// A hero years into the game: two thousand million wood, a level of seven digits and a tree of
// eight. The currency bar, the level badge, the tree's bar and the main-stats page write each
// number grouped or in the language's short form, and every one stays in its box at no less than
// four fifths of its size, in every language.
class HugeNumbersScreen : public test::ScreenTest {};

TEST_F(HugeNumbersScreen, TheBarsAndTheBadgeHoldNumbersOfAnyLengthInEveryLanguage) {
    {
        test::GameRig rig;
        Game& game = *rig.game;
        CapturingLog log;
        Screenshots shots{game.sprites, FELLWOOD_DATA_DIR "/art", log};
        const fs::path dir = Out("screens");
        fs::create_directories(dir);
        game.Start();
        game.Advance(2);
        game.character.currencies[1] = 2'147'483'647;  // gems
        game.character.currencies[2] = 2'000'000'000;  // wood
        game.character.Level = 1'234'567;
        game.RefreshCurrency();
        const Node& tree = *game.scene.Find("Canvas/HUD");
        for (const char* code : {"en", "ru", "es", "ja", "de", "no", "fr", "zh", "ko"}) {
            SCOPED_TRACE(code);
            ASSERT_TRUE(game.managerTranslation.SetLanguage(Translations::LanguageIdOfCode(code)));
            // The longest level written whole, and the shortest written short.
            for (const int level : {999'999, 1'234'567}) {
                game.run->hpBar->ShowBar(&tree, level);
                test::ExpectEveryLabelInsideItsBox(game.scene, log, "tree level " + std::to_string(level));
            }
            game.run->hpBar->ShowBar(&tree, 50'000'000);
            game.run->hpBar->UpdateValue(2'147'483'647, 1'999'999'999);
            game.run->hpBar->node.localPosition = {360, 640, 0};
            const std::string name = std::string("huge-numbers-") + code;
            test::ExpectEveryLabelInsideItsBox(game.scene, log, name);
            std::string error;
            ASSERT_TRUE(shots.Write(game.scene, game.camera, dir / (name + ".png"), error)) << error;
            game.inventoryWindow->OnOpenInventoryClicked();
            game.inventoryWindow->OnBagButtonClicked(0);
            test::ExpectEveryLabelInsideItsBox(game.scene, log, name + "-page0");
            ASSERT_TRUE(shots.Write(game.scene, game.camera, dir / (name + "-page0.png"), error)) << error;
            game.inventoryWindow->OnCloseInventoryClicked();
        }
        // The last language, Korean, counts in myriads.
        EXPECT_EQ(game.scene.Find("Canvas/HUD/CurrencyBar/Wood/Value")->label().text(), "20억");
        EXPECT_EQ(game.scene.Find("Canvas/HUD/Hero/LevelBadge/Value")->label().text(), "123만");
    }
}

}  // namespace
}  // namespace fw
