/*
 * Checks how worn items move between the bag and the equipment slots, and how their bonuses enter
 * and leave the character's stats. Equipping takes the item from the bag, puts a previously worn
 * one back and updates the bonus sums, from which the final stats follow. The recurring rule is
 * that a refused move changes neither the slot nor the sums, so no item is lost when the bag is
 * full.
 */
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace fw {
namespace {

using C = Characteristic;
using T = Item::Type;

struct Worn : ::testing::Test {
    test::GameRig rig;
    Game& game = *rig.game;
    Inventory& bag = game.inventory;
    Equipment& equipment = game.equipment;

    // The stats are computed before the test body runs, so a difference measured later comes from
    // the equipment.
    void SetUp() override { game.character.CalculateStats(); }
    ItemPtr NewItem(T type, std::vector<Item::StatBonus> bonuses, int enchant = 0) {
        return std::make_shared<Item>(game.dataItems, 0, type, std::move(bonuses), enchant);
    }
    ItemPtr InBag(T type, std::vector<Item::StatBonus> bonuses, int enchant = 0) {
        ItemPtr item = NewItem(type, std::move(bonuses), enchant);
        EXPECT_TRUE(bag.AddItem(item, false));
        return item;
    }
    // The fillers have no bonuses, and the loop ends by the bag's own count, so it works from any
    // starting content.
    void FillBag() {
        while (bag.FreeSlotsCount() > 0) bag.AddItem(NewItem(T::Ring, {}), false);
    }
    // Sum reads the totals the equipment keeps for worn items, while Stat reads the character's
    // final value, which also holds what does not come from items.
    int Sum(C c) const { return equipment.itemBonusStats[Index(c)]; }
    int Stat(C c) const { return game.character.stat(c); }
};

TEST_F(Worn, EquippingIntoAnEmptySlotMovesTheItemOutOfTheBagAndAddsItsBonuses) {
    ItemPtr helmet = InBag(T::Helmet, {{C::Attack, 5}, {C::Hit_rating, 2}});
    const int attack = Stat(C::Attack);
    EXPECT_TRUE(equipment.EquipItem(helmet));
    EXPECT_EQ(equipment.equipment[0], helmet);
    EXPECT_FALSE(bag.Contains(*helmet));
    // Comparing the whole array also proves that no other characteristic was touched.
    CharacteristicArray expected{};
    expected[Index(C::Attack)] = 5;
    expected[Index(C::Hit_rating)] = 2;
    EXPECT_EQ(equipment.itemBonusStats, expected);
    EXPECT_EQ(Stat(C::Attack), attack + 5);
    EXPECT_EQ(Stat(C::Hit_rating), 2);
}

TEST_F(Worn, EquippingOverAWornItemOnAFullBagPutsTheOldOneLast) {
    ItemPtr old = InBag(T::Weapon, {{C::Attack, 7}});
    equipment.EquipItem(old);
    ItemPtr replacement = InBag(T::Weapon, {{C::Crit_chance, 4}});
    // The bag is filled with the replacement already in it. Equipping takes the replacement out
    // first, and the slot it leaves is just enough for the old weapon, so no message about a full
    // bag may appear.
    FillBag();
    EXPECT_TRUE(equipment.EquipItem(replacement));
    EXPECT_EQ(equipment.equipment[2], replacement);
    EXPECT_EQ(bag.items.back(), old);
    EXPECT_EQ(bag.itemsCount(), bag.slotsMax);
    EXPECT_FALSE(bag.Contains(*replacement));
    EXPECT_EQ(Sum(C::Attack), 0);
    EXPECT_EQ(Sum(C::Crit_chance), 4);
    EXPECT_EQ(game.inventoryFullShown, 0);
}

TEST_F(Worn, AnItemFromOutsideTheBagNeverPushesTheWornOneIntoNothing) {
    ItemPtr old = InBag(T::Boots, {{C::Agility, 3}});
    equipment.EquipItem(old);
    FillBag();
    // This item was never in the bag, so equipping it frees no slot for the worn boots. The swap
    // has to be refused as a whole.
    ItemPtr stranger = NewItem(T::Boots, {{C::Agility, 9}});
    EXPECT_FALSE(equipment.EquipItem(stranger));
    EXPECT_EQ(game.inventoryFullShown, 1);
    EXPECT_EQ(equipment.equipment[4], old);
    EXPECT_EQ(Sum(C::Agility), 3);
}

TEST_F(Worn, TakingOffNeedsRoomInTheBag) {
    ItemPtr ring = InBag(T::Ring, {{C::Poisoning, 2}});
    equipment.EquipItem(ring);
    FillBag();
    EXPECT_FALSE(equipment.UnEquipItem(T::Ring));
    EXPECT_EQ(game.inventoryFullShown, 1);
    EXPECT_EQ(equipment.equipment[5], ring);
    EXPECT_EQ(Sum(C::Poisoning), 2);

    // Currency 1 is stocked before the bag is asked to grow. The one added slot is what lets the
    // second attempt succeed.
    game.character.currencies[1] = 2;
    ASSERT_TRUE(bag.AddMaxSlot());
    EXPECT_TRUE(equipment.UnEquipItem(T::Ring));
    EXPECT_EQ(bag.items.back(), ring);
    EXPECT_EQ(equipment.equipment[5], nullptr);
    EXPECT_EQ(Sum(C::Poisoning), 0);
    EXPECT_FALSE(equipment.UnEquipItem(T::Ring));  // nothing worn there any more
}

TEST_F(Worn, EquipThenUnequipRestoresTheSumsExactlyWithEnchantsAndRepeats) {
    ItemPtr shield = InBag(T::Shield, {{C::Strength, 1}});
    equipment.EquipItem(shield);
    // The snapshots are taken with a shield on, so the sums to restore are not just zeros and a
    // reset to zero would fail the test.
    const CharacteristicArray before = equipment.itemBonusStats;
    const CharacteristicArray statsBefore = game.character.finalStats;

    ItemPtr gloves = InBag(T::Gloves, {{C::Strength, 4}, {C::Strength, 5}, {C::Attack, 1}}, 2);
    equipment.EquipItem(gloves);
    EXPECT_EQ(Sum(C::Strength), 1 + 9);
    // The item's own 1 Attack plus 2 * 3 from the enchant gives 7. The two Strength bonuses are
    // added up as 4 + 5 = 9, on top of the shield's 1.
    EXPECT_EQ(Sum(C::Attack), 1 + 6);  // two enchant levels, 3 Attack each

    ASSERT_TRUE(equipment.UnEquipItem(T::Gloves));
    EXPECT_EQ(equipment.itemBonusStats, before);
    EXPECT_EQ(game.character.finalStats, statsBefore);

    // Removing no item does nothing at all.
    equipment.RemoveCharacterStats(nullptr);
    EXPECT_EQ(equipment.itemBonusStats, before);
}

}  // namespace
}  // namespace fw
