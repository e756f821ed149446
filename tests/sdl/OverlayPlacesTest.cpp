#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/GameFixture.h"
#include "support/ScreenTest.h"
#include "ui/OverlayPlace.h"

namespace fw {
namespace {

std::string Where(const Rect& r) {
    return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h));
}

// The three overlays raised together over each screen a player meets them on, in all nine
// languages: none covers a counter, timer, tab, title, close button or slot kept clear, nor another
// overlay; and every text of what is kept clear lies inside its kept box as the renderer draws it,
// so the boxes are true in each language.
class OverlayPlaces : public test::ScreenTest {
protected:
    void SetUp() override {
        game.Start();
        game.Advance(3.4);  // at the first tree: its health bar shows
    }
    // The drawn extent of a label on the canvas, fitted to its box as the renderer fits it.
    Rect Drawn(const Node& n, const Label& l) {
        const sdl::Fonts::Fitted fit = fonts.Fit(l, 1);
        const auto extent = fonts.Measure(fit.text, fit.px);
        const Vec3 p = n.position();
        const float w = static_cast<float>(extent.width), h = static_cast<float>(extent.height);
        const float left = l.align == Align::Left ? p.x : l.align == Align::Right ? p.x - w : p.x - w / 2;
        return {left, p.y - h / 2, w, h};
    }
    bool Kept(const Node& n) const {
        for (const auto& k : game.windows.kept())
            if (k.node == &n) return true;
        return false;
    }
    void ExpectTextsInside(const Node& n, const Rect& kept, const std::string& screen, bool top = true) {
        if (!n.activeSelf() || (!top && Kept(n))) return;  // a node kept clear on its own has its own box
        if (const Label* l = n.labelIf(); l && !l->text().empty()) {
            const Rect d = Drawn(n, *l);
            // A pixel of the glyphs' own bearing either side is the font's, not the layout's.
            EXPECT_TRUE(d.x >= kept.x - 2 && d.y >= kept.y - 2 && d.x + d.w <= kept.x + kept.w + 2 &&
                        d.y + d.h <= kept.y + kept.h + 2)
                << screen << ": " << n.Path() << " '" << l->text() << "' drawn at " << Where(d) << " outside its kept box "
                << Where(kept);
        }
        for (const Node* c : n.children()) ExpectTextsInside(*c, kept, screen, false);
    }
    // The pairs that come together: a tree that falls on a new level with a find, and a find
    // beside a refusal (a full bag or a price not met).
    void RaiseAllAndCheck(const std::string& screen) {
        for (bool levelUp : {true, false}) RaisePairAndCheck(screen, levelUp);
    }
    void RaisePairAndCheck(const std::string& screen, bool levelUp) {
        for (int language = 0; language < 9; ++language) {
            ASSERT_TRUE(game.managerTranslation.SetLanguage(language));
            fonts.SetLanguage(game.managerTranslation.currentLanguage().code);
            const std::string where = screen + " in " + game.managerTranslation.currentLanguage().code;
            if (levelUp) game.character.AddExp(game.character.ExpRequire() - game.character.Exp + 1, false, true);
            game.ShowDropNotification(game.sprites.Id("icon_gems"), game.dataResources.NameOf(1));
            if (!levelUp) {
                game.ShowErrorNotEnough(Shortage::RuneDust);
                game.ShowErrorInventoryIsFull();
            }
            game.Advance(0.4);
            std::vector<Rect> kept;
            game.windows.ClearBoxes(kept);
            ASSERT_FALSE(kept.empty());
            Notifications& n = *game.notifications;
            std::vector<std::pair<const char*, Rect>> shown;
            for (auto [name, root] : {std::pair<const char*, Node*>{"the drop notification", &n.drop.root},
                                      {"the refusal", &n.error.root},
                                      {"the level-up ribbon", &n.levelUp.root}}) {
                if (!root->activeSelf()) continue;
                const Rect box = n.placer.BoxOf(*root);
                EXPECT_GE(box.y, 0) << where << ": " << name;
                EXPECT_LE(box.y + box.h, 1280) << where << ": " << name;
                for (const Rect& k : kept)
                    EXPECT_FALSE(Overlaps(box, k)) << where << ": " << name << " at " << Where(box) << " covers " << Where(k);
                for (const auto& [other, at] : shown)
                    EXPECT_FALSE(Overlaps(box, at)) << where << ": " << name << " covers " << other;
                shown.emplace_back(name, box);
            }
            ASSERT_EQ(shown.size(), 2u) << where;
            const std::string code = game.managerTranslation.currentLanguage().code;
            if (code == "en" || code == "ru" || code == "ja" || code == "fr") {
                std::string error, file = "places-" + screen + (levelUp ? "-levelup-" : "-refusal-") + code + ".png";
                std::replace(file.begin(), file.end(), ' ', '-');
                EXPECT_TRUE(shots.Write(game.scene, game.camera, Out(file), error)) << error;
            }
            for (const auto& k : game.windows.kept()) {
                if (!k.node->activeInHierarchy()) continue;
                const Vec3 p = k.node->position();
                ExpectTextsInside(*k.node, {p.x + k.box.x, p.y + k.box.y, k.box.w, k.box.h}, where);
            }
            game.Advance(4);  // every overlay gone before the next language
        }
        game.managerTranslation.SetLanguage(0);
    }

    test::GameRig rig{test::TreesOnlyScene()};
    Game& game = *rig.game;
    EncounterWindows& e = *game.encounters;
    CapturingLog log;
    sdl::Fonts fonts{log};
    Screenshots shots{game.sprites, FELLWOOD_DATA_DIR "/art", log};
};

TEST_F(OverlayPlaces, OverTheRoad) {
    RaiseAllAndCheck("the road");
    game.heroHud->SetWaiting(true);
    RaiseAllAndCheck("the road, resting");
}

TEST_F(OverlayPlaces, OverEveryPageOfTheInventory) {
    game.inventoryWindow->OnOpenInventoryClicked();
    for (int page = 0; page < 6; ++page) {
        game.inventoryWindow->OnBagButtonClicked(page);
        RaiseAllAndCheck("inventory page " + std::to_string(page));
    }
}

TEST_F(OverlayPlaces, OverEveryEncounterAndTheEnergyWindow) {
    for (int i = 0; i < 3; ++i) game.inventory.AddItem(game.dataItemCreator.CreateRandomItem(1, Item::Type::Ring), false);
    e.blacksmith.OnPlayerAchieved([] {});
    e.blacksmithWindow->AddItem(game.inventory.items[0]);
    RaiseAllAndCheck("the blacksmith");
    e.blacksmithWindow->OnCloseClicked();
    e.enchanter.OnPlayerAchieved([] {});
    e.enchanterWindow->AddItem(game.inventory.items.back());
    RaiseAllAndCheck("the enchanter");
    e.enchanterWindow->OnCloseClicked();
    e.chest.OnPlayerAchieved([] {});
    RaiseAllAndCheck("the chest");
    e.chestWindow->OnCloseClicked();
    e.fortune.OnPlayerAchieved([] {});
    RaiseAllAndCheck("the wheel");
    e.fortuneWindow->OnCloseClicked();
    e.midas.OnPlayerAchieved([] {});
    RaiseAllAndCheck("Midas");
    e.midasWindow->OnCloseClicked();
    e.shop.OnPlayerAchieved([] {});
    RaiseAllAndCheck("the shop");
    e.shopWindow->OnCloseClicked();
    ASSERT_TRUE(game.Click("Canvas/HUD/CurrencyBar/Energy/Open"));
    RaiseAllAndCheck("the energy window");
}

}  // namespace
}  // namespace fw
