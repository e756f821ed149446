#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace fw {
namespace {

using C = Characteristic;
using I = ItemInfoWindow;

// A blacksmith or enchanter window with the operations the inventory asks for, seen through the
// adapter the game wires the real ones with.
struct FakeSlotsWindow {
    bool isShown = false;
    std::vector<ItemPtr> held;
    bool shown() const { return isShown; }
    bool AddItem(const ItemPtr& item) {
        held.push_back(item);
        return true;
    }
    bool RemoveItem(const ItemPtr& item) {
        std::erase(held, item);
        return true;
    }
    ItemPtr ItemInSlot(int slot) const {
        return slot >= 0 && slot < static_cast<int>(held.size()) ? held[static_cast<std::size_t>(slot)]
                                                                 : nullptr;
    }
    void CloseWithInventory() { isShown = false; }
};

struct InventoryScreen : ::testing::Test {
    void SetUp() {
        game.Start();
        inv.window_BlackSmith = &smithView;
        inv.window_Enchanter = &enchanterView;
    }
    ItemPtr Add(std::vector<Item::StatBonus> bonuses, int enchant = 0, Item::Type type = Item::Type::Ring) {
        auto item = std::make_shared<Item>(game.dataItems, 2, type, std::move(bonuses), enchant);
        EXPECT_TRUE(game.inventory.AddItem(item, false));
        return item;
    }
    test::GameRig rig;
    Game& game = *rig.game;
    InventoryWindow& inv = *game.inventoryWindow;
    FakeSlotsWindow smith, enchanter;
    ItemSlotsWindowAdapter<FakeSlotsWindow> smithView{smith}, enchanterView{enchanter};
};

TEST_F(InventoryScreen, TheCentralRefreshRedrawsTheBagAndOnlyTheFirstShownPage) {
    inv.OnOpenInventoryClicked();
    inv.OnBagButtonClicked(1);
    EXPECT_EQ(inv.refreshLog, (std::vector<std::string>{"bag"}))
        << "the equipment page has no refresh of its own";
    inv.OnBagButtonClicked(3);
    EXPECT_EQ(inv.refreshLog, (std::vector<std::string>{"bag", "page3"}));

    // Pages 0 and 5 shown together (as a scene may leave them): destruction is asked first.
    inv.window_Inventory_mini[0]->SetActive(true);
    inv.window_Inventory_mini[3]->SetActive(false);
    inv.window_Inventory_mini[5]->SetActive(true);
    inv.RefreshShownWindows();
    EXPECT_EQ(inv.refreshLog, (std::vector<std::string>{"bag", "page5"}));

    // The bag is redrawn on the page it was on.
    inv.OnResourceWindowOpenClicked(true);
    inv.RefreshShownWindows();
    EXPECT_EQ(inv.refreshLog, (std::vector<std::string>{"resources", "page5"}));
}

TEST_F(InventoryScreen, TheItemWindowOffersTheButtonOfWhereTheItemWasClicked) {
    const ItemPtr item = Add({{C::Attack, 4}});
    inv.OnOpenInventoryClicked();
    auto bagClick = [&] {
        inv.OnBagItemClicked(0);
        const int b = inv.window_Item_Info.shownButton();
        inv.window_Item_Info.Hide();
        return b;
    };
    EXPECT_EQ(bagClick(), I::Equip);
    inv.OnBagButtonClicked(5);
    EXPECT_EQ(bagClick(), I::AddDestruction);
    enchanter.isShown = true;
    EXPECT_EQ(bagClick(), I::AddEnchanter) << "the enchanter is asked before the destruction page";
    smith.isShown = true;
    EXPECT_EQ(bagClick(), I::AddToBlacksmith) << "the blacksmith is asked first";

    // Clicks in the other holders offer their way back.
    inv.OnAddItemToBlacksmithClicked();
    ASSERT_EQ(smith.held.size(), 1u);
    inv.OnItemSlotBlacksmithClicked(0);
    EXPECT_EQ(inv.window_Item_Info.shownButton(), I::RemoveFromBlacksmith);
    inv.window_Item_Info.Hide();
    inv.OnItemSlotBlacksmithClicked(1);
    EXPECT_FALSE(inv.window_Item_Info.shown()) << "an empty blacksmith slot does nothing";
    enchanter.held = {item};
    inv.OnItemSlotEnchanterClicked();
    EXPECT_EQ(inv.window_Item_Info.shownButton(), I::RemoveEnchanter);
    inv.window_Item_Info.Hide();

    const ItemPtr worn = Add({{C::Accuracy, 2}}, 0, Item::Type::Helmet);
    game.equipment.EquipItem(worn);
    inv.OnItemEquipmentClicked(static_cast<int>(Item::Type::Helmet));
    EXPECT_EQ(inv.window_Item_Info.shownButton(), I::UnEquip);
    inv.window_Item_Info.Hide();
    inv.OnItemEquipmentClicked(static_cast<int>(Item::Type::Boots));
    EXPECT_FALSE(inv.window_Item_Info.shown()) << "an empty equipment slot does nothing";

    game.itemDestructor.AddItem(Add({{C::Strength, 1}}));
    inv.OnDestructionPlaceClicked(0);
    EXPECT_EQ(inv.window_Item_Info.shownButton(), I::RemoveDestruction);
    inv.window_Item_Info.Hide();
    inv.OnDestructionPlaceClicked(1);
    EXPECT_FALSE(inv.window_Item_Info.shown()) << "an empty destruction place does nothing";

    // Closing the inventory takes the windows beside it along.
    inv.OnCloseInventoryClicked();
    EXPECT_FALSE(smith.isShown);
    EXPECT_FALSE(enchanter.isShown);
}

TEST_F(InventoryScreen, OneBonusShowsOneRowAndTheInventoryRefusalsLeaveWindowsAsTheyWere) {
    smith.isShown = false;
    Add({{C::Crit_chance, 3}});
    inv.OnOpenInventoryClicked();
    inv.OnBagItemClicked(0);
    const auto& w = inv.window_Item_Info.widgets;
    EXPECT_TRUE(w["StatName0"].activeInHierarchy());
    EXPECT_EQ(inv.window_Item_Info.statValues[0]->text(),
              "3" + game.dataItemCreator.GetAddToValue(C::Crit_chance));
    EXPECT_FALSE(w["StatName1"].activeInHierarchy());
    EXPECT_FALSE(w["StatValue2"].activeInHierarchy());
    inv.window_Item_Info.Hide();

    // Destroying an empty queue says so; learning a locked skill too, with free points in hand.
    const int shortages = game.notEnoughShown;
    inv.OnDestroyItemsClicked();
    game.character.skills.SetFreePoints(2);
    inv.OnSkillLearnClicked(4);
    EXPECT_EQ(game.notEnoughShown, shortages + 2);
    inv.OnSkillLearnClicked(1);
    EXPECT_EQ(game.character.skills.StatPoints[1], 1);
}

TEST_F(InventoryScreen, CountsAreJoinedAsThePlayerReadsThem) {
    // The currency bar spaces its slash; the bag's count does not.
    EXPECT_EQ(game.canvasGame->text_curencies[0]->text(), "41 / 41");
    const ItemPtr item = Add({{C::Attack, 5}}, 2, Item::Type::Weapon);
    inv.OnOpenInventoryClicked();
    EXPECT_EQ(inv.text_bagitems_limit->text(), "1/15");

    // An enchant of 2 reads "+2" in the bag, the item window and the equipment slot, and "2" when queued.
    EXPECT_EQ(inv.list_inventory_items->child(0)->child(1)->label().text(), "+2");
    inv.OnBagItemClicked(0);
    EXPECT_EQ(inv.window_Item_Info.text_enchantLevel->text(), "+2");
    ASSERT_TRUE(game.Click("Canvas/ItemInfo/Board/Equip"));
    EXPECT_FALSE(inv.window_Item_Info.shown());
    EXPECT_EQ(inv.equipEnchantLevel[static_cast<std::size_t>(Item::Type::Weapon)]->text(), "+2");
    inv.OnItemEquipmentClicked(static_cast<int>(Item::Type::Weapon));
    ASSERT_TRUE(game.Click("Canvas/ItemInfo/Board/UnEquip"));
    EXPECT_EQ(inv.equipEnchantLevel[static_cast<std::size_t>(Item::Type::Weapon)]->text(), "");
    inv.OnBagButtonClicked(5);
    inv.OnBagItemClicked(0);
    ASSERT_TRUE(game.Click("Canvas/ItemInfo/Board/AddDestruction"));
    EXPECT_EQ(inv.destroyEnchantLevel[0]->text(), "2");
}

TEST_F(InventoryScreen, TheBagGrowsSlotsForWhatItHoldsAndABoughtSlotRedrawsOnlyItsWindow) {
    game.inventory.slotsMax = 20;
    for (int i = 0; i < 17; ++i) Add({{C::Strength, i + 1}});
    inv.OnOpenInventoryClicked();
    EXPECT_EQ(inv.childSlotsCount, 17) << "15 made with the window, two more for the items";
    inv.list_inventory_items->child(16)->button().Click();
    EXPECT_EQ(inv.selectedItem, game.inventory.items[16]);
    inv.window_Item_Info.Hide();

    game.character.AddCurrency(Currency::Gems, 5, false);
    inv.window_AddInventory.OnOpenWindowClicked();
    inv.window_AddInventory.OnBuySlotClicked();
    EXPECT_EQ(inv.window_AddInventory.text_Slots->text(), "17/21");
    EXPECT_EQ(inv.text_bagitems_limit->text(), "17/20") << "the bag's count waits for its next redraw";
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

TEST_F(InventoryScreen, ANewLanguageRenamesWhatTheOpenInventoryShows) {
    Add({{C::Attack, 2}});
    inv.OnOpenInventoryClicked();
    inv.OnBagButtonClicked(2);
    inv.OnBagItemClicked(0);
    const std::string english = inv.text_stats_name[0]->text();
    const std::string item = inv.window_Item_Info.title->text();
    ASSERT_TRUE(game.managerTranslation.SetLanguage(Translations::LanguageIdOfCode("de")));
    EXPECT_NE(inv.text_stats_name[0]->text(), english);
    EXPECT_EQ(inv.text_stats_name[0]->text(), game.dataItemCreator.GetStatName(C::Strength));
    EXPECT_NE(inv.window_Item_Info.title->text(), item);
    EXPECT_EQ(inv.window_Item_Info.shownButton(), I::Equip) << "the offered button stays";
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

// Taps by screen point, as a finger lands: the bag button, a bag slot, the slot window's buy button.
TEST_F(InventoryScreen, TapsReachTheBagButtonTheSlotsAndTheWindowsInFront) {
    for (int i = 0; i < 3; ++i) Add({{C::Agility, i + 1}});
    auto tap = [&](const Node& n) { return game.Tap({n.position().x, n.position().y}); };
    Node& bagButton = *game.scene.Find("Canvas/HUD/BagButton");
    ASSERT_TRUE(tap(bagButton));
    ASSERT_TRUE(inv.shown());
    // The buttons under the window are gone while it is open: Space swings no axe behind it.
    EXPECT_FALSE(game.canvasGame->attackButton->activeInHierarchy());
    EXPECT_FALSE(bagButton.activeInHierarchy());
    game.KeyDown("space");
    game.Advance(Game::kFrame);
    EXPECT_EQ(game.run->player->animator.plays("Attack"), 0);
    ASSERT_TRUE(tap(*inv.list_inventory_items->child(2)));
    EXPECT_EQ(inv.selectedItem, game.inventory.items[2]);
    ASSERT_TRUE(inv.window_Item_Info.shown());
    // The modal item window takes the tap that lands on a tab beside it, and nothing happens there.
    tap(*inv.button_Inventory_mini[4]);
    EXPECT_FALSE(inv.pageShown(4));
    game.KeyDown("escape");
    game.Advance(Game::kFrame);
    EXPECT_FALSE(inv.window_Item_Info.shown());
    ASSERT_TRUE(tap(*inv.button_Inventory_mini[4]));
    EXPECT_TRUE(inv.pageShown(4));
    game.KeyDown("escape");
    game.Advance(Game::kFrame);
    EXPECT_FALSE(inv.shown());
    EXPECT_TRUE(game.canvasGame->attackButton->activeInHierarchy());
    EXPECT_TRUE(bagButton.activeInHierarchy());
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

// Every fixed label of the inventory and its windows comes from the key file: none is left unbound.
TEST_F(InventoryScreen, EveryLabelOfTheInventoryWindowsIsBound) {
    const char* const owned[] = {"mainStatsStrength",
                                 "skillStrength",
                                 "mainStatsAgility",
                                 "skillAgility",
                                 "mainStatsIntellect",
                                 "skillIntellect",
                                 "mainUpgradeStatsStrength",
                                 "mainUpgradeStatsAgility",
                                 "mainUpgradeStatsIntellect",
                                 "mainUpgradeStatsTitle",
                                 "skillsUpgradeTitle",
                                 "mainUpgradeStatsTake",
                                 "equipTitle",
                                 "statsTitle",
                                 "skillAccuracy",
                                 "skillCritChance",
                                 "skillArmorPenetr",
                                 "skillFreePoints",
                                 "skillLearn",
                                 "skillRequireLvl",
                                 "skillsPlusFreepoint",
                                 "skillsFreepointBuyWood",
                                 "skillsFreepointBuyGems",
                                 "buySlotAction",
                                 "craftTitle",
                                 "craftCreate0",
                                 "craftCreate1",
                                 "craftCreate2",
                                 "craftCreate3",
                                 "craftTake0",
                                 "craftTake1",
                                 "craftTake2",
                                 "craftTake3",
                                 "destroyTitle",
                                 "destroyReward",
                                 "destroyAction",
                                 "buySlotTitle",
                                 "buySlotPlusOne",
                                 "resourceUse",
                                 "itemLevel",
                                 "itemEquip",
                                 "itemUnEquip",
                                 "itemAddDestruction",
                                 "itemAddBlackSmith",
                                 "itemAddEnchanter",
                                 "itemRemoveDestruction",
                                 "itemRemoveBlackSmith",
                                 "itemRemoveEnchanter",
                                 "swapGems",
                                 "mainStatsUpgradeRank"};
    for (const char* name : owned) {
        SCOPED_TRACE(name);
        const InterfaceTexts::Binding* found = nullptr;
        for (const auto& b : InterfaceTexts::Bindings())
            if (std::string_view(b.name) == name) found = &b;
        ASSERT_NE(found, nullptr);
        Label* label = game.texts.*(found->label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), game.managerTranslation.keysTexts()[static_cast<std::size_t>(found->line)]);
    }
}

}  // namespace
}  // namespace fw
