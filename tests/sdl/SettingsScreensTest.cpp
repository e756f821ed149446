#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/GameFixture.h"
#include "support/ScreenTest.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

class SettingsScreens : public test::ScreenTest {
protected:
    void Shot(const std::string& name) {
        const fs::path dir = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output";
        fs::create_directories(dir);
        std::string error;
        ASSERT_TRUE(shots.Write(game.scene, game.camera, dir / name, error)) << error;
        test::ExpectEveryLabelInsideItsBox(game.scene, log, name);
        test::ExpectEveryLabelFromTheKeyFiles(game, name);
    }

    test::GameRig rig;
    Game& game = *rig.game;
    CapturingLog log;
    Screenshots shots{game.sprites, FELLWOOD_DATA_DIR "/art", log};
};

// Every language: the settings window, its language list and about page, and the location dialog,
// each with every label inside its box.
TEST_F(SettingsScreens, BothWindowsInEveryLanguage) {
    game.Start();
    game.Advance(1);
    SettingsWindow& s = *game.windowSettings;
    LocationChangeWindow& l = *game.windowLocationChange;
    for (int id = 0; id < 9; ++id) {
        const std::string code = Translations::translationLanguages[static_cast<std::size_t>(id)].code;
        SCOPED_TRACE(code);
        ASSERT_TRUE(game.managerTranslation.SetLanguage(id));
        s.OnOpenWindowClicked();
        Shot("settings-" + code + ".png");
        s.OnOpenLanguagesWindowClicked();
        Shot("settings-languages-" + code + ".png");
        s.OnCloseLanguagesWindowClicked();
        s.OnOpenAboutWindowClicked();
        Shot("settings-about-" + code + ".png");
        s.OnCloseAboutWindowClicked();
        s.OnCloseClicked();
        ASSERT_TRUE(l.OnOpenWindowClicked());
        Shot("location-change-" + code + ".png");
        l.OnCloseClicked();
    }
    // The fade in English: half way to black, and the frame of the load.
    ASSERT_TRUE(game.managerTranslation.SetLanguage(0));
    ASSERT_TRUE(l.OnOpenWindowClicked());
    l.OnSwitchLocationClicked();
    game.Advance(0.2);
    Shot("location-change-fading.png");
    auto callback = game.run->spawner->OnLocationLoaded;
    game.run->spawner->OnLocationLoaded = [&, callback] {
        Shot("location-change-loading.png");
        callback();
    };
    game.Advance(0.3);
    game.run->spawner->OnLocationLoaded = callback;
    game.Advance(1);
    Shot("location-change-after.png");
    EXPECT_EQ(game.run->spawner->location, Location::Winter);
}

}  // namespace
}  // namespace fw
