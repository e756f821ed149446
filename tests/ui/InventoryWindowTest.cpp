#include <gtest/gtest.h>

#include "run/ObjectSpawner.h"
#include "run/Target.h"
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

// Each bonus reads against the worn item of its type, counted as wearing the item would count it
// (its enchant's Attack included); what only the worn item gives is listed apart, as a loss.
TEST_F(InventoryScreen, TheItemWindowComparesWithTheWornItemAndSaysWhatTheEnchantAdds) {
    ItemPtr worn = Add({{C::Attack, 10}, {C::Accuracy, 4}}, 1);
    ASSERT_TRUE(game.equipment.EquipItem(worn));
    Add({{C::Attack, 22}, {C::Crit_chance, 3}}, 2);
    Add({{C::Attack, 5}}, 0, Item::Type::Boots);  // nothing worn on the feet
    Add({{C::Attack, 13}}, 0);                    // as much Attack as the worn ring, enchant and all
    inv.OnOpenInventoryClicked();
    ItemInfoWindow& w = inv.window_Item_Info;
    const Color green = w.statValues[0]->color();

    const struct {
        const char* what;
        int bagIndex;
        std::vector<std::string> rows;
        std::string other;
        bool otherIsLoss;
    } cases[] = {
        {"a better ring", 0, {"+15", "+3"}, "\u22124 Accuracy", true},  // 22 + 2*3 - (10 + 3)
        {"boots on bare feet", 1, {"+5"}, "", false},
        {"an equal ring", 2, {"="}, "\u22124 Accuracy", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        inv.OnBagItemClicked(c.bagIndex);
        EXPECT_TRUE(w.widgets["CompareCaption"].activeInHierarchy());
        EXPECT_EQ(w.compareCaption->text(), "vs. worn");
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            EXPECT_EQ(w.statCompare[r]->text(), c.rows[r]);
            const Color shown = w.statCompare[r]->color();
            if (c.rows[r] == "=") {
                EXPECT_NE(shown.r, green.r);
            } else {
                EXPECT_EQ(shown.g, green.g) << "a gain is green";
            }
        }
        EXPECT_EQ(w.widgets["CompareOther"].activeInHierarchy(), !c.other.empty());
        if (!c.other.empty()) {
            EXPECT_EQ(w.compareOther->text(), c.other);
            EXPECT_GT(w.compareOther->color().r, w.compareOther->color().g) << "a loss is red";
        }
        w.Hide();
    }

    // The enchant's row: its level and the Attack it gives; none for an item never enchanted.
    inv.OnBagItemClicked(0);
    EXPECT_EQ(w.enchantName->text(), "Enchant +2");
    EXPECT_EQ(w.enchantValue->text(), "+6 Attack");
    w.Hide();
    inv.OnBagItemClicked(1);
    EXPECT_FALSE(w.widgets["EnchantValue"].activeInHierarchy());
    w.Hide();

    // A plain ring against a worn one of four losses: two named, the rest an ellipsis.
    ItemPtr rich = std::make_shared<Item>(
        game.dataItems, 2, Item::Type::Ring,
        std::vector<Item::StatBonus>{{C::Agility, 2}, {C::Intellect, 3}, {C::Poisoning, 4}}, 1);
    game.inventory.AddItem(rich, false);
    ASSERT_TRUE(game.equipment.EquipItem(rich));
    ItemPtr plain = Add({{C::Strength, 1}});
    inv.OnBagItemClicked(static_cast<int>(game.inventory.items.size()) - 1);
    ASSERT_EQ(inv.selectedItem, plain);
    EXPECT_EQ(w.compareOther->text(), "\u22122 Agility, \u22123 Intellect, \u2026");
    w.Hide();
    ASSERT_TRUE(game.equipment.EquipItem(worn));

    // The worn item itself compares with nothing.
    inv.OnItemEquipmentClicked(static_cast<int>(Item::Type::Ring));
    EXPECT_FALSE(w.widgets["CompareCaption"].activeInHierarchy());
    EXPECT_FALSE(w.widgets["StatCompare0"].activeInHierarchy());
    EXPECT_FALSE(w.widgets["CompareOther"].activeInHierarchy());
    EXPECT_EQ(w.enchantValue->text(), "+3 Attack");
}

// What a wood point or a rank-up will add is what buying it adds: the preview and the purchase
// run through the same rule.
TEST_F(InventoryScreen, TheMainStatsAndTheRankUpSayWhatTheyWillAdd) {
    Character& h = game.character;
    h.AddCurrency(Currency::Wood, 10000, false);
    inv.OnOpenInventoryClicked();
    inv.OnBagButtonClicked(0);
    // Level 1: Strength 8, so one more point is not yet a quarter more Attack.
    EXPECT_EQ(inv.text_wood_gain[0]->text(), "+1 Armor penetration");
    EXPECT_EQ(inv.text_wood_gain[1]->text(), "+1 Accuracy");
    EXPECT_EQ(inv.text_wood_gain[2]->text(), "+1 Crit chance");
    for (int i = 0; i < 3; ++i) inv.OnWoodUpgradeStatClicked(0);
    EXPECT_EQ(inv.text_wood_gain[0]->text(), "+1 Attack, +1 Armor penetration");
    const int attack = h.stat(C::Attack);
    inv.OnWoodUpgradeStatClicked(0);
    EXPECT_EQ(h.stat(C::Attack), attack + 1);

    // The rank-up's buttons: ten points plain, twenty doubled (Strength 12 -> 22 or 32).
    for (int id = 0; id < 3; ++id) game.inventory.AddResource(id, 5, false);
    for (int id = 0; id < 3; ++id)
        while (h.mainStats.PutResource(id)) {
        }
    inv.OnUpgradeMainStatsClicked();
    ASSERT_TRUE(inv.windowUpgrade.shown());
    EXPECT_EQ(inv.text_rank_gain->text(), "+2 Attack");
    EXPECT_EQ(inv.text_rank_gain_double->text(), "+5 Attack");
    inv.OnUpgradeMainStatsAcceptClicked(false);
    EXPECT_EQ(h.stat(C::Attack), attack + 1 + 2);
}

// Against the tree ahead on the road: the rating's share of rating + defence, cut to a whole
// percent; the other characteristics read with their unit.
TEST_F(InventoryScreen, TheCharacteristicsReadWithTheChanceOrTheUnitTheyGive) {
    game.Advance(1);
    const Tree* ahead = nullptr;
    for (const Target* t : game.run->spawner->activeTargets)
        if (t->tree && !ahead) ahead = t->tree;
    ASSERT_NE(ahead, nullptr);
    Character& h = game.character;
    auto percent = [](int rating, int defence) { return std::to_string(100 * rating / (rating + defence)); };
    inv.OnOpenInventoryClicked();
    inv.OnBagButtonClicked(2);
    auto meaning = [&](C c) { return inv.text_stats_meaning[Index(c)]->text(); };
    EXPECT_EQ(meaning(C::Accuracy), percent(h.stat(C::Accuracy), ahead->evasion) + " % to hit");
    EXPECT_EQ(meaning(C::Armor_penetration),
              percent(h.stat(C::Armor_penetration), ahead->armor) + " % to pierce armor");
    EXPECT_EQ(meaning(C::Crit_chance), percent(h.stat(C::Crit_chance), ahead->resistance) + " % to crit");
    EXPECT_EQ(meaning(C::Attack_speed), "a swing every 700 ms");
    EXPECT_EQ(meaning(C::Attack), "damage per blow");
    EXPECT_EQ(meaning(C::Strength), "");
    EXPECT_EQ(inv.text_stats_value[Index(C::Hit_rating)]->text(), "0%");
    // Hit rating and Disclosure take percentage points off the tree's dodge and block.
    EXPECT_EQ(meaning(C::Hit_rating), std::to_string(ahead->dodge) + " % dodged");
    EXPECT_EQ(meaning(C::Disclosure), std::to_string(ahead->block) + " % blocked");
}

// A change shows on the next look at the page and is gone on the look after it.
TEST_F(InventoryScreen, TheCharacteristicsPageMarksWhatChangedSinceTheLastLook) {
    inv.OnOpenInventoryClicked();
    inv.OnBagButtonClicked(2);
    auto value = [&](C c) { return inv.text_stats_value[Index(c)]; };
    const Color plain = value(C::Attack)->color();
    inv.OnBagButtonClicked(1);  // looked at, then left
    ItemPtr ring = Add({{C::Attack, 12}});
    ASSERT_TRUE(game.equipment.EquipItem(ring));
    inv.OnBagButtonClicked(2);
    EXPECT_GT(value(C::Attack)->color().g, value(C::Attack)->color().r) << "a gain is green";
    EXPECT_EQ(value(C::Accuracy)->color().r, plain.r) << "what did not change stays plain";
    inv.OnCloseInventoryClicked();  // closing on the page is a look too
    ASSERT_TRUE(game.equipment.UnEquipItem(Item::Type::Ring));
    inv.OnOpenInventoryClicked();
    EXPECT_GT(value(C::Attack)->color().r, value(C::Attack)->color().g) << "a loss is red";
    inv.OnBagButtonClicked(0);
    inv.OnBagButtonClicked(2);
    EXPECT_EQ(value(C::Attack)->color().r, plain.r);
    EXPECT_EQ(value(C::Attack)->color().g, plain.g);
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
