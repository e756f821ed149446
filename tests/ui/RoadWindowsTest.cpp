#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/GameFixture.h"
#include "ui/OverlayPlace.h"

namespace fw {
namespace {

struct RoadWindows : ::testing::Test {
    void SetUp() override { game.Start(); }
    test::GameRig rig{test::TreesOnlyScene()};
    Game& game = *rig.game;
    EncounterWindows& e = *game.encounters;
    int passes = 0;
    std::function<void()> Pass() {
        return [this] { ++passes; };
    }
};

// The location window cannot open while the chest, the wheel or Midas stands open, as the game
// wires it (their closing passes a target that a switch would have taken off the road), nor while
// one of them waits behind the player's window; it opens again once they are passed.
TEST_F(RoadWindows, TheLocationChangeWaitsForTheChestTheWheelAndMidasAsTheGameWiresIt) {
    const struct {
        const char* name;
        std::function<void()> arrive;
        const char* close;
    } cases[] = {
        {"chest", [&] { e.chest.OnPlayerAchieved(Pass()); }, "Canvas/ChestWindow/Board/Close"},
        {"wheel", [&] { e.fortune.OnPlayerAchieved(Pass()); }, "Canvas/FortuneWindow/Board/Close"},
        {"Midas", [&] { e.midas.OnPlayerAchieved(Pass()); }, "Canvas/MidasWindow/Board/Close"},
    };
    LocationChangeWindow& travel = *game.windowLocationChange;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrive();
        EXPECT_FALSE(travel.OnOpenWindowClicked());
        EXPECT_FALSE(travel.window->shown());
        EXPECT_EQ(game.scheduler.timeScale(), 1);
        ASSERT_TRUE(game.Click(c.close));
        EXPECT_TRUE(travel.OnOpenWindowClicked());
        travel.OnCloseClicked();

        // Reached under the open inventory: it waits, and the switch waits with it.
        ASSERT_TRUE(game.Click("Canvas/HUD/BagButton"));
        c.arrive();
        EXPECT_TRUE(e.windowWaiting());
        EXPECT_FALSE(travel.OnOpenWindowClicked());
        ASSERT_TRUE(game.Click("Canvas/Inventory/LeftSide/BagBoard/Close"));
        game.Advance(Game::kFrame);
        ASSERT_TRUE(game.Click(c.close));
        EXPECT_TRUE(travel.OnOpenWindowClicked());
        travel.OnCloseClicked();
    }
    EXPECT_EQ(passes, 6);
}

// An encounter reached while the player's own window is open waits for it: nothing of the
// player's window is closed, the encounter's window does not show and takes nothing, and it
// opens in the frame after the player closes theirs.
TEST_F(RoadWindows, AnEncounterReachedUnderThePlayersWindowOpensWhenTheyCloseIt) {
    const struct {
        const char* name;
        const char* open;
        const char* close;
        std::function<bool()> shown;
    } players[] = {
        {"inventory", "Canvas/HUD/BagButton", "Canvas/Inventory/LeftSide/BagBoard/Close",
         [&] { return game.inventoryWindow->shown(); }},
        {"settings", "Canvas/HUD/SettingsButton", "Canvas/Settings/Board/Back",
         [&] { return game.windowSettings->window->shown(); }},
        {"energy", "Canvas/HUD/CurrencyBar/Energy/Open", "Canvas/EnergyWindow/Board/Close",
         [&] { return e.energyWindow->shown(); }},
    };
    const struct {
        const char* name;
        std::function<void()> arrive;
        const Window* window;
        const char* leave;
    } road[] = {
        {"chest", [&] { e.chest.OnPlayerAchieved(Pass()); }, e.chestWindow.get(), "Canvas/ChestWindow/Board/Close"},
        {"wheel", [&] { e.fortune.OnPlayerAchieved(Pass()); }, e.fortuneWindow.get(),
         "Canvas/FortuneWindow/Board/Close"},
        {"Midas", [&] { e.midas.OnPlayerAchieved(Pass()); }, e.midasWindow.get(), "Canvas/MidasWindow/Board/Close"},
        {"shop", [&] { e.shop.OnPlayerAchieved(Pass()); }, e.shopWindow.get(), "Canvas/ShopWindow/Board/Skip"},
        {"blacksmith", [&] { e.blacksmith.OnPlayerAchieved(Pass()); }, e.blacksmithWindow.get(),
         "Canvas/BlacksmithWindow/Board/Close"},
        {"enchanter", [&] { e.enchanter.OnPlayerAchieved(Pass()); }, e.enchanterWindow.get(),
         "Canvas/EnchanterWindow/Board/Skip"},
    };
    int expected = 0;
    for (const auto& p : players) {
        for (const auto& r : road) {
            SCOPED_TRACE(std::string(p.name) + " / " + r.name);
            ASSERT_TRUE(game.Click(p.open));
            r.arrive();
            game.Advance(Game::kFrame);
            EXPECT_TRUE(p.shown()) << "the road takes no window from the player";
            EXPECT_FALSE(r.window->shown());
            EXPECT_TRUE(e.windowWaiting());
            EXPECT_EQ(e.roadWindowsShown(), 0);
            EXPECT_FALSE(e.shop.BuyPremium()) << "a waiting visit sells nothing";
            ASSERT_TRUE(game.Click(p.close));
            game.Advance(Game::kFrame);
            EXPECT_TRUE(r.window->shown());
            EXPECT_EQ(e.roadWindowsShown(), 1);
            ASSERT_TRUE(game.Click(r.leave));
            EXPECT_FALSE(r.window->shown()) << "gone in the frame of the pass";
            EXPECT_EQ(passes, ++expected);
        }
    }
}

// The bag tells the places the blacksmith holds as taken, in its count and in its wells.
TEST_F(RoadWindows, TheBagCountsThePlacesTheBlacksmithHolds) {
    for (int i = 0; i < 3; ++i)
        game.inventory.AddItem(game.dataItemCreator.CreateRandomItem(0, Item::Type::Ring), false);
    e.blacksmith.OnPlayerAchieved(Pass());
    ASSERT_TRUE(e.blacksmithWindow->AddItem(game.inventory.items[0]));
    ASSERT_TRUE(e.blacksmithWindow->AddItem(game.inventory.items[0]));
    e.blacksmithWindow->CloseWithInventory();  // hidden: the two stay in the slots
    ASSERT_TRUE(game.Click("Canvas/HUD/BagButton"));
    const Node* count = game.scene.Find("Canvas/Inventory/LeftSide/BagBoard/Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->labelIf()->text(), "3/15");
    int freeWells = 0;
    for (const Node* well : game.scene.Find("Canvas/Inventory/LeftSide/BagBoard/ItemsPage/ItemWells")->children())
        if (well->activeSelf() && well->name().rfind("Well", 0) == 0 && well->imageIf()->tint.r > 0.5f) ++freeWells;
    EXPECT_EQ(freeWells, 12);
    EXPECT_EQ(game.inventory.FreeSlotsCount(), 12);
}

// A bag picker follows the bag while its window is open: an item that arrives shows in the next
// frame, and one that leaves is no longer offered.
TEST_F(RoadWindows, TheBlacksmithAndEnchanterPickersFollowTheBag) {
    for (const char* name : {"blacksmith", "enchanter"}) {
        SCOPED_TRACE(name);
        const bool smith = std::string(name) == "blacksmith";
        if (smith)
            e.blacksmith.OnPlayerAchieved(Pass());
        else
            e.enchanter.OnPlayerAchieved(Pass());
        const std::string cell =
            std::string(smith ? "Canvas/BlacksmithWindow" : "Canvas/EnchanterWindow") + "/Board/BagArea/Bag0";
        const Node& icon = *game.scene.Find(cell)->Find("Icon");
        EXPECT_FALSE(icon.activeSelf());
        ItemPtr item = game.dataItemCreator.CreateRandomItem(1, Item::Type::Boots);
        game.inventory.AddItem(item, true);  // a drop while the window is open
        game.Advance(Game::kFrame);
        EXPECT_TRUE(icon.activeSelf());
        EXPECT_EQ(icon.imageIf()->sprite, item->icon);
        game.inventory.RemoveItem(item);
        game.Advance(Game::kFrame);
        EXPECT_FALSE(icon.activeSelf());
        ASSERT_TRUE(game.Click(smith ? "Canvas/BlacksmithWindow/Board/Close" : "Canvas/EnchanterWindow/Board/Close"));
    }
}

// The enchanter's title names the chosen item, in every language the player switches to, and goes
// back to asking for one when it is taken out.
TEST_F(RoadWindows, TheEnchantersTitleNamesTheChosenItemAcrossALanguageChange) {
    e.enchanter.OnPlayerAchieved(Pass());
    ItemPtr item = game.dataItemCreator.CreateRandomItem(1, Item::Type::Boots);
    game.inventory.AddItem(item, true);
    game.Advance(Game::kFrame);
    ASSERT_TRUE(game.Click("Canvas/EnchanterWindow/Board/BagArea/Bag0"));
    const Label& title = *game.scene.Find("Canvas/EnchanterWindow/Board/Title")->labelIf();
    for (const char* language : {"en", "ja", "ru"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(game.managerTranslation.SetLanguage(Translations::LanguageIdOfCode(language)));
        game.Advance(Game::kFrame);
        EXPECT_EQ(title.text(), item->name());
    }
    ASSERT_TRUE(game.Click("Canvas/EnchanterWindow/Board/Slot"));
    EXPECT_EQ(title.text(), game.texts.Text(game.texts.LineOf(&title)));
    EXPECT_NE(title.text(), item->name());
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

// A merge's item stands in the result slot for a moment, out of the bag's cells and untold; then it
// goes to the bag with the drop notification, which keeps clear of the slots and the close button.
// Saved in between, it is already in the bag. A second merge inside the moment sends the first on.
TEST_F(RoadWindows, AMergeShowsItsItemInTheResultSlotBeforeItGoesToTheBag) {
    BlacksmithWindow& w = *e.blacksmithWindow;
    const Node& result = *game.scene.Find("Canvas/BlacksmithWindow/Board/Result/ResultIcon");
    auto cellsShowing = [&](const ItemPtr& item) {
        for (int i = 0; i < BagPicker::kCells; ++i) {
            const Node& icon = *game.scene.Find("Canvas/BlacksmithWindow/Board/BagArea/Bag" + std::to_string(i) + "/Icon");
            if (icon.activeInHierarchy() && icon.imageIf()->sprite == item->icon) return true;
        }
        return false;
    };
    for (int i = 0; i < 6; ++i) game.inventory.AddItem(game.dataItemCreator.CreateRandomItem(1, Item::Type::Ring), false);
    game.character.currencies[2] = 2 * Blacksmith::woodPrice;
    e.blacksmith.OnPlayerAchieved(Pass());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.AddItem(game.inventory.items[0]));
    const int drops = game.dropsShown;
    w.OnMergeItemsWoodClicked();
    const ItemPtr made = w.madeItem();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->tier, 2);
    EXPECT_TRUE(game.inventory.Contains(*made)) << "in the bag from the merge on, for any save";
    game.Advance(BlacksmithWindow::kResultMoment / 2);
    EXPECT_TRUE(result.activeInHierarchy());
    EXPECT_EQ(result.imageIf()->sprite, made->icon);
    EXPECT_EQ(game.dropsShown, drops);
    EXPECT_FALSE(cellsShowing(made));
    game.Advance(BlacksmithWindow::kResultMoment);
    EXPECT_FALSE(result.activeInHierarchy());
    EXPECT_EQ(game.dropsShown, drops + 1);
    EXPECT_EQ(game.notifications->drop.name->text(), made->name());
    EXPECT_TRUE(cellsShowing(made));
    std::vector<Rect> kept;
    game.windows.ClearBoxes(kept);
    const Rect banner = game.notifications->placer.BoxOf(game.notifications->drop.root);
    for (const char* row : {"Slot0", "Slot1", "Slot2", "Result", "Close", "Title"}) {
        const Rect slot = w.widgets.box(row);
        EXPECT_FALSE(Overlaps(banner, slot)) << row;
    }

    // Two merges within one moment: the first item is told of as the second is made.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.AddItem(game.inventory.items[0]));
    w.OnMergeItemsWoodClicked();
    const ItemPtr first = w.madeItem();
    game.character.currencies[2] = Blacksmith::woodPrice;
    for (int i = 0; i < 3; ++i) {
        ItemPtr ring = game.dataItemCreator.CreateRandomItem(1, Item::Type::Ring);
        game.inventory.AddItem(ring, false);
        ASSERT_TRUE(w.AddItem(ring));
    }
    w.OnMergeItemsWoodClicked();
    EXPECT_EQ(game.dropsShown, drops + 2);
    EXPECT_NE(w.madeItem(), first);
    // Skipped inside the moment: the item still goes to the bag and is told of.
    w.OnSkipNpcClicked();
    game.Advance(BlacksmithWindow::kResultMoment + 0.1);
    EXPECT_EQ(game.dropsShown, drops + 3);
    EXPECT_EQ(w.madeItem(), nullptr);
}

}  // namespace
}  // namespace fw
