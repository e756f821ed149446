/*
 * Walks the settings window, its language list and about page, the location dialog and the
 * carried-save window through nine languages, writing a PNG of each state. The pictures go through
 * one fixture helper, which also checks the labels of the scene it has just drawn. Each test
 * starts the game and advances it before touching a window, then sets the language before opening
 * anything. Windows are closed again at the end of a pass, so the next language starts from the
 * same calls.
 */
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
        // A failed assertion returns from this helper only: the two label checks are skipped for
        // that picture, while the calling test carries on.
        ASSERT_TRUE(shots.Write(game.scene, game.camera, dir / name, error)) << error;
        test::ExpectEveryLabelInsideItsBox(game.scene, log, name);
        test::ExpectEveryLabelFromTheKeyFiles(game, name);
    }

    // Declaration order matters here: game refers into rig, and shots is built from game.sprites
    // and log, so both must already exist when shots is initialised.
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
    // The id serves both as index into translationLanguages and as argument to SetLanguage, so the
    // file names' codes rely on the two sharing one order.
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
    // The wrapper takes its picture before passing the call on, so the shot shows the scene before
    // the original handler has run. It calls the saved copy, since calling the field would
    // re-enter the wrapper.
    game.run->spawner->OnLocationLoaded = [&, callback] {
        Shot("location-change-loading.png");
        callback();
    };
    game.Advance(0.3);
    // Put back before time moves on, so a later load cannot overwrite the loading picture.
    game.run->spawner->OnLocationLoaded = callback;
    game.Advance(1);
    Shot("location-change-after.png");
    EXPECT_EQ(game.run->spawner->location, Location::Winter);
}

// Fails in both directions, which lets the test reach the message for a failed copy.
class RefusingClipboard final : public Clipboard {
public:
    bool SetText(const std::string&) override { return false; }
    std::optional<std::string> GetText() override { return std::nullopt; }
};

// Every language: the carried save's question and each of its messages, over the settings window,
// each line inside its box (the longest sentences take two rows).
TEST_F(SettingsScreens, TheCarriedSaveWindowInEveryLanguage) {
    game.Start();
    game.Advance(1);
    SaveCarrier& c = *game.saveCarrier;
    const std::string good = c.Line();
    RefusingClipboard refusing;
    MemoryClipboard working;
    // Name for the picture, then the text offered. The damaged line lacks its last 5 characters,
    // the newer one is a single version ahead, and the too-long one exceeds the limit by one byte.
    const std::pair<const char*, std::string> kRefused[] = {
        {"not-a-save", "hello"},
        {"damaged", good.substr(0, good.size() - 5)},
        {"newer", SaveLine::Pack("Initialized=1\n", SaveLine::kVersion + 1)},
        {"too-long", std::string(SaveLine::kMaxBytes + 1, 'A')},
        {"empty", ""},
    };
    for (int id = 0; id < 9; ++id) {
        const std::string code = Translations::translationLanguages[static_cast<std::size_t>(id)].code;
        SCOPED_TRACE(code);
        ASSERT_TRUE(game.managerTranslation.SetLanguage(id));
        game.windowSettings->OnOpenWindowClicked();
        // An empty result means the line was accepted and the question is now open; the refused
        // texts below must return a non-empty one.
        ASSERT_TRUE(c.Offer(good, true).empty());
        ASSERT_TRUE(c.window->asking());
        Shot("carry-question-" + code + ".png");
        c.window->OnCancelClicked();
        c.clipboard = &working;
        c.Copy();
        Shot("carry-copied-" + code + ".png");
        c.clipboard = &refusing;
        c.Copy();
        Shot("carry-copy-failed-" + code + ".png");
        for (const auto& [name, text] : kRefused) {
            EXPECT_FALSE(c.Offer(text, true).empty());
            Shot("carry-" + std::string(name) + "-" + code + ".png");
        }
        c.ShowReplaceFailed("test");
        Shot("carry-replace-failed-" + code + ".png");
        c.window->OnCancelClicked();
        game.windowSettings->OnCloseClicked();
    }
}

}  // namespace
}  // namespace fw
