#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "lifecycle/SaveHooks.h"
#include "support/GameFixture.h"
#include "support/ScreenTest.h"
#include "ui/Window.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

class Overlays : public test::ScreenTest {
protected:
    void Shot(const std::string& name) {
        std::string error;
        ASSERT_TRUE(shots.Write(game.scene, game.camera, Out(name), error)) << error;
    }
    void ExpectEveryTextInsideItsBox() {
        test::ExpectEveryLabelInsideItsBox(game.scene, log);
    }

    test::GameRig rig;
    Game& game = *rig.game;
    CapturingLog log;
    Screenshots shots{game.sprites, FELLWOOD_DATA_DIR "/art", log};
};

TEST_F(Overlays, ATextTooLongForItsBoxIsDrawnSmallerButNotBelowEightyPercent) {
    sdl::Fonts fonts(log);
    Label label;
    label.SetSize(32);
    const struct {
        const char* text;
        bool shrinks;
        bool fits;
    } cases[] = {
        {"Holz", false, true},
        {"Ausrüstungsgegenstände", true, true},
        {"Ausrüstungsgegenstände und Verzauberungsmaterialien", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        label.SetText(c.text);
        label.SetBox({400, 50});
        const int px = fonts.FitPixels(label, 1);
        EXPECT_EQ(px < 32, c.shrinks);
        // Smaller than four fifths of its size a text reads as a lesser one: past that it spills.
        EXPECT_GE(px, 26);
        EXPECT_EQ(fonts.Measure(c.text, px).width <= 400, c.fits);
        // A denser screen fits the same text to the same share of its box.
        EXPECT_NEAR(fonts.FitPixels(label, 2) / 2.0, px, 1.0);
    }
    label.SetBox({});
    EXPECT_EQ(fonts.FitPixels(label, 1), 32) << "a label without a box keeps its size";

    // The check reports only what still spills at the floor.
    Scene scene;
    for (const auto& c : cases) {
        Node& n = scene.Create(c.text, &scene.canvas());
        n.label().SetText(c.text);
        n.label().SetBox({400, 50});
    }
    const auto spilled = sdl::LabelsOutsideTheirBox(scene, log);
    ASSERT_EQ(spilled.size(), 1u);
    EXPECT_EQ(spilled[0].text, cases[2].text);
    EXPECT_GT(spilled[0].textWidth, 400);
}

TEST_F(Overlays, ScreensOfTheNotificationsTheBannerAndTheVideo) {
    game.Start();
    game.Advance(3);
    game.ShowDropNotification(game.sprites.Id("icon_wood"), "Wood");
    game.ShowErrorNotEnough();
    game.ShowErrorInventoryIsFull();
    game.Advance(0.5);
    ExpectEveryTextInsideItsBox();
    Shot("notifications.png");

    // The longest of the languages people play in: every caption still inside its board.
    const struct {
        const char* language;
        const char* notEnough;
        const char* full;
        const char* received;
        const char* name;
    } languages[] = {
        {"de", "Nicht genügend Ressourcen!", "Das Inventar ist voll!", "Erhalten",
         "Verzauberter Brustpanzer"},
        {"ru", "Недостаточно ресурсов!", "Инвентарь заполнен!", "Получено", "Зачарованный нагрудник"},
        {"ja", "資源が足りません！", "インベントリがいっぱいです！", "入手しました", "魔法の胸当て"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        std::vector<std::string> keys(InterfaceTexts::kLines, "-");
        keys[69] = l.notEnough;
        keys[70] = l.full;
        keys[71] = l.received;
        game.texts.TranslateKeys(keys);
        game.ShowDropNotification(game.sprites.Id("icon_gems"), l.name);
        game.ShowErrorNotEnough();
        game.ShowErrorInventoryIsFull();
        game.Advance(0.5);
        ExpectEveryTextInsideItsBox();
        Shot(std::string("notifications-") + l.language + ".png");
    }
    game.Advance(3);

    game.character.AddExp(game.character.ExpRequire() + 1, false, true);
    game.Advance(0.6);
    ExpectEveryTextInsideItsBox();
    Shot("levelup.png");
    game.Advance(3);

    ASSERT_TRUE(game.ads->ShowAds(
        RewardedVideos::AdsUnit::Energy, [] {}, [] {}));
    game.Advance(1.2);
    Shot("ad-countdown.png");
    game.Advance(5);
    Shot("ad-rewarded.png");
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// Everything that comes over the game by itself, in every language: the three notices, every
// not-enough line, the level-up banner at a level of seven digits, the video with its countdown,
// its close question and its reward, and the save window's three messages. Each text is inside
// its box, clear of the pictures beside it, and made of the language's own key-file lines.
TEST_F(Overlays, EveryNoticeTheBannerTheVideoAndTheSaveWindowInEveryLanguage) {
    game.Start();
    game.Advance(3);
    const std::string keptAs = "fellwood.db.damaged-20261224-231000";
    for (const char* code : {"en", "ru", "es", "ja", "de", "no", "fr", "zh", "ko"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(game.managerTranslation.SetLanguage(Translations::LanguageIdOfCode(code)));
        auto check = [&](const std::string& what, bool shot = true) {
            test::ExpectEveryLabelInsideItsBox(game.scene, log, what);
            test::ExpectEveryLabelFromTheKeyFiles(game, what, {keptAs});
            if (shot) Shot(what + "-" + code + ".png");
        };
        const auto& names = game.managerTranslation.keysItems();
        const std::string longest = *std::max_element(names.begin(), names.end(), [](const auto& a, const auto& b) {
            return a.size() < b.size();
        });
        game.ShowDropNotification(game.sprites.Id("icon_gems"), longest);
        game.ShowErrorNotEnough(Shortage::Wood);
        game.ShowErrorInventoryIsFull();
        game.Advance(0.5);
        check("notices");
        game.Advance(3);
        for (const Shortage s : {Shortage::Gems, Shortage::Energy, Shortage::RuneDust, Shortage::Unnamed}) {
            game.ShowErrorNotEnough(s);
            game.Advance(0.5);
            check("not-enough-" + std::to_string(static_cast<int>(s)), false);
            game.Advance(3);
        }

        game.character.Level = 1'234'567;
        game.ShowLevelUpAnimation();
        game.Advance(0.6);
        check("levelup");
        game.Advance(3);

        ASSERT_TRUE(game.ads->ShowAds(RewardedVideos::AdsUnit::Energy, [] {}, [] {}));
        game.Advance(1.2);
        check("video-countdown");
        game.Click("Canvas/AdVideo/Close");
        check("video-close-question");
        game.Click("Canvas/AdVideo/Confirm/Keep");
        game.Advance(5);
        check("video-reward");
        game.Click("Canvas/AdVideo/Close");
        game.Advance(1);

        ShowDamagedSaveNotice(game, keptAs, true);
        check("save-damaged");
        game.saveNotice->OnCloseClicked();
        ShowDamagedSaveNotice(game, keptAs, false);
        check("save-damaged-lost", false);
        game.saveNotice->OnCloseClicked();
        ShowReadOnlySaveNotice(game);
        check("save-read-only");
        game.saveNotice->OnCloseClicked();
        game.initialization->onSaveFailed("disk full");
        check("save-failed");
        game.saveNotice->OnCloseClicked();
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// A window as the next ones are built: a modal board over a veil, a title, a line of text, a
// close button in the corner and an action button, with captions long enough to need fitting.
TEST_F(Overlays, ScreenOfAModalWindowBuiltFromItsLayoutTable) {
    using A = Anchor;
    using K = WidgetKind;
    static constexpr Widget kLayout[] = {
        {"Shade", "", A::Centre, {}, K::Shade},
        {"Board", "", A::Centre, {0, 0, 560, 640}, K::Panel},
        {"Title", "Board", A::Top, {0, 48, 400, 64}, K::Text, nullptr, 44},
        {"Line", "Board", A::Centre, {0, -40, 460, 120}, K::Text, nullptr, 30},
        {"Close", "Board", A::TopRight, {-16, 16, 80, 80}, K::Button, "ui_btn_close"},
        {"Action", "Board", A::Bottom, {0, -52, 480, 110}, K::Button, nullptr, 34},
    };
    game.Start();
    game.Advance(1);
    Window w(game.scene, game.sprites, game.windows, "Sample", A::Centre, {0, 0, 560, 640}, true, kLayout);
    w.widgets.text("Title").SetText("Schmiede");
    w.widgets.text("Title").SetColor({0.95f, 0.76f, 0.31f, 1});
    w.widgets.text("Line").SetText("Zwei Gegenstände\nderselben Stufe");
    w.widgets.text("Action").SetText("Verschmelzen für 5000");
    w.Show();
    ExpectEveryTextInsideItsBox();
    Shot("window-sample.png");
}

}  // namespace
}  // namespace fw
