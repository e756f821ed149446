#include <gtest/gtest.h>

#include <algorithm>

#include "support/GameFixture.h"
#include "ui/encounters/EncounterWindows.h"
#include "ui/inventory/InventoryWindow.h"
namespace fw {
namespace {

// A whole game as a player goes through it, with every sound counted against the moments that
// call for it: each moment of the table that the game has by now sounds once per occurrence, and
// nothing sounds without its moment.
TEST(WholeGame, EverySoundPlaysAtItsMoment) {
    test::GameRig rig{test::TreesOnlyScene()};
    Game& game = *rig.game;
    game.Start();
    auto heard = [&](std::string_view prefix) {
        return static_cast<int>(std::count_if(rig.sound.played.begin(), rig.sound.played.end(),
                                              [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
    };
    auto click = [&](const char* path) { ASSERT_TRUE(game.Click(path)) << path; };

    // Felling trees: a blow sound only while a standing tree is the hero's target, the last-blow
    // sound for each tree that falls, the drop and level-up sounds with their overlays.
    int blowsWithoutStandingTree = 0;
    for (int step = 0; step < 450; ++step) {
        click("Canvas/HUD/AttackButton");
        for (int f = 0; f < 24; ++f) {  // 0.4 s, frame by frame
            const Tree* tree = game.run->player->enemyTree;
            const bool standing = tree && !tree->isDead;
            const int before = heard("cut_summer_");
            game.Advance(Game::kFrame);
            if (!standing) blowsWithoutStandingTree += heard("cut_summer_") - before;
        }
    }
    const int felled = game.character.killedTrees - 1;
    const int swings = game.run->player->animator.plays("Attack");
    ASSERT_GT(felled, 5);
    ASSERT_GT(game.dropsShown, 0);
    ASSERT_GT(game.levelUpsShown, 0);
    EXPECT_EQ(blowsWithoutStandingTree, 0);
    EXPECT_GE(heard("cut_summer_"), felled) << "every felled tree took at least one blow";
    EXPECT_LE(heard("cut_summer_"), swings) << "no blow sounds without a swing";
    EXPECT_EQ(heard("cut_last"), felled);
    EXPECT_EQ(heard("main_1"), game.dropsShown);
    EXPECT_EQ(heard("main_2"), game.levelUpsShown);

    // The inventory: opened, a hero page chosen, closed.
    rig.sound.played.clear();
    click("Canvas/HUD/BagButton");
    click("Canvas/Inventory/RightSide/Tab3");
    click("Canvas/Inventory/LeftSide/BagBoard/Close");
    EXPECT_EQ(rig.sound.played, (std::vector<std::string>{"inventory_6", "inventory_0", "inventory_5"}));

    // The settings windows.
    rig.sound.played.clear();
    click("Canvas/HUD/SettingsButton");
    click("Canvas/Settings/Board/Languages");
    click("Canvas/SettingsLanguages/Board/Language1");
    click("Canvas/SettingsLanguages/Board/Back");
    click("Canvas/Settings/Board/About");
    click("Canvas/SettingsAbout/Board/Back");
    click("Canvas/Settings/Board/Privacy");
    click("Canvas/Settings/Board/Back");
    EXPECT_EQ(rig.sound.played, (std::vector<std::string>{"inventory_2", "inventory_2", "inventory_2",
                                                          "close", "inventory_2", "close", "close"}));

    // The location switch: refused (the not-enough sound), then accepted.
    rig.sound.played.clear();
    const int refusalsBefore = game.notEnoughShown + game.inventoryFullShown;
    game.character.currencies[0] = 3;
    click("Canvas/HUD/LocationButton");
    click("Canvas/LocationChange/SmallWindow/Board/Change");
    EXPECT_EQ(rig.sound.played, (std::vector<std::string>{"inventory_2", "inventory_3"}));
    game.character.currencies[0] = 20;
    click("Canvas/LocationChange/SmallWindow/Board/Change");
    game.Advance(1.5);
    EXPECT_EQ(heard("main_0"), 1);
    EXPECT_EQ(heard("inventory_3"), game.notEnoughShown + game.inventoryFullShown - refusalsBefore);
    for (int step = 0; step < 40; ++step) {
        click("Canvas/HUD/AttackButton");
        game.Advance(0.4);
    }
    EXPECT_GT(heard("cut_winter_"), 0);
    EXPECT_EQ(heard("cut_summer_"), 0) << "the blows follow the hero to winter";
}

// The windows of the road's encounters and the energy window, each driven as a player does, with
// the sounds of each step heard in order.
TEST(WholeGame, EncounterWindowsSoundAtTheirMoments) {
    test::GameRig rig{test::TreesOnlyScene()};
    Game& game = *rig.game;
    game.Start();
    EncounterWindows& e = *game.encounters;
    auto& played = rig.sound.played;
    using Heard = std::vector<std::string>;

    played.clear();
    e.chest.OnPlayerAchieved([] {});
    e.chestWindow->OnOpenChestClicked(0);
    e.chestWindow->OnCloseClicked();
    // The reward is paid (with its drop notice) before the chest sounds.
    EXPECT_EQ(played, (Heard{"chest_1", "main_1", "chest_0", "close"}));

    played.clear();
    e.fortune.OnPlayerAchieved([] {});
    e.fortuneWindow->OnRotateFreeClicked();
    for (int f = 0; f < 60 * 30 && e.fortune.isRotating; ++f) game.Advance(Game::kFrame);
    ASSERT_FALSE(e.fortune.isRotating);
    e.fortuneWindow->OnCloseClicked();
    // The hero's footsteps go on under the spin, and a prize found is announced by the drop notice:
    // neither is the wheel's.
    std::erase_if(played, [](const std::string& s) { return s.rfind("step_", 0) == 0 || s == "main_1"; });
    EXPECT_EQ(played, (Heard{"fortune_0", "fortune_2", "fortune_1", "close"}));

    played.clear();
    e.midas.OnPlayerAchieved([] {});
    e.midasWindow->OnTakeWoodFreeClicked();
    e.midasWindow->OnCloseClicked();
    EXPECT_EQ(played, (Heard{"midas_open", "inventory_1", "close"}));

    played.clear();
    e.shop.OnPlayerAchieved([] {});
    e.shopWindow->OnCloseClicked();
    EXPECT_EQ(played, (Heard{"shop_open", "close"}));

    played.clear();
    e.energyWindow->OnOpenWindowClicked();
    e.energyWindow->OnCloseClicked();
    EXPECT_EQ(played, (Heard{"inventory_2", "close"}));

    // The blacksmith and the enchanter stand beside the bag: an item in and out, and closing the
    // bag closes them with the bag's own sound alone.
    ItemPtr item = game.dataItemCreator.CreateRandomItem(1, Item::Type::Boots);
    ASSERT_TRUE(game.inventory.AddItem(item, false));
    played.clear();
    e.blacksmith.OnPlayerAchieved([] {});
    e.blacksmithWindow->AddItem(item);
    e.blacksmithWindow->RemoveItem(item);
    EXPECT_EQ(played, (Heard{"inventory_6", "inventory_7", "inventory_9"}));
    played.clear();
    e.enchanter.OnPlayerAchieved([] {});
    e.enchanterWindow->AddItem(item);
    e.enchanterWindow->RemoveItem();
    EXPECT_EQ(played, (Heard{"inventory_6", "inventory_7", "inventory_9"}));
    e.enchanterWindow->AddItem(item);
    played.clear();
    game.inventoryWindow->OnCloseInventoryClicked();
    EXPECT_FALSE(e.enchanterShown());
    EXPECT_EQ(played, (Heard{"inventory_5"}));
}

}  // namespace
}  // namespace fw
