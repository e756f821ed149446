/*
 * Scripts the draws of RollDrops and checks what reaches the bag. The resource roll and the item
 * roll are drawn first, in that order; a successful item roll then draws a type, a tier and the
 * item's bonus. Leftover draws reveal a roll that stopped too early.
 */
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace fw {
namespace {

// The rolls of a felled tree with the location's chances set by hand. Every draw is scripted.
struct Loot : ::testing::Test {
    test::GameRig rig;
    Game& game = *rig.game;
    Inventory& bag = game.inventory;
    // Held by value, so the chances a test sets here leave the game's own location data alone.
    LocationData location = game.run->locations.GetLocationData(Location::Winter);

    void SetUp() override {
        rig.random.fallback = nullptr;
        location.resourceId = 1;
        location.itemsDrop = {static_cast<int>(Item::Type::Ring)};
    }
    // The item's own draws: one bonus of Strength at the lowest value of its tier.
    void OneBonusItem(int tier) {
        // The lowest value comes from the shipped data, so the scripted draw stays within the
        // tier's range when that data changes.
        const auto& range =
            test::ShippedScene().items.bonusStatRanges[0].tierRange[static_cast<std::size_t>(tier)];
        rig.random.Int(99).Int(0).Int(range.min);
    }
};

TEST_F(Loot, EachRollIsBelowItsChanceAndAFailedRollDrawsNothingMore) {
    struct Case {
        int resourceChance;
        float resourceDraw;
        int itemChance;
        float itemDraw;
        bool resource, item;
    };
    const Case cases[] = {
        {0, 0, 0, 0, false, false},         {100, 99.99f, 100, 99.99f, true, true},
        {100, 100, 100, 100, false, false},  // a draw of exactly 100 is not below 100
        {15, 14.9f, 10, 10, true, false},   {15, 15, 10, 9.9f, false, true},
    };
    for (const auto& c : cases) {
        location.resourceDropChance = c.resourceChance;
        location.itemDropChance = c.itemChance;
        rig.random.Float(c.resourceDraw).Float(c.itemDraw);
        // Only a successful item roll goes on to draw. The type draw of 0 picks the Ring, the sole
        // type listed, and the tier draw of 50 leaves it at tier 0.
        if (c.item) {
            rig.random.Int(0).Int(50);
            OneBonusItem(0);
        }
        // The bag carries over between rows, so each row compares with the counts just before its
        // own roll.
        const int stock = bag.resources[1];
        const int items = bag.itemsCount();
        const int drops = game.dropsShown;
        game.treeLoot.RollDrops(location);
        EXPECT_EQ(rig.random.remaining(), 0u) << c.resourceDraw << " " << c.itemDraw;
        EXPECT_EQ(bag.resources[1], stock + (c.resource ? 1 : 0));
        EXPECT_EQ(bag.itemsCount(), items + (c.item ? 1 : 0));
        EXPECT_EQ(game.dropsShown, drops + (c.resource ? 1 : 0) + (c.item ? 1 : 0));
    }
}

TEST_F(Loot, ThreeInTenDroppedItemsComeOneTierUp) {
    location.itemDropChance = 100;
    location.resourceDropChance = 0;
    location.itemsDrop = {static_cast<int>(Item::Type::Helmet), static_cast<int>(Item::Type::Boots)};
    struct Case {
        int typeDraw, tierDraw;
        Item::Type type;
        int tier;
    };
    // Draws 0 to 29 raise the tier and 30 does not, so 29 and 30 mark the two sides of the limit.
    for (Case c : {Case{0, 29, Item::Type::Helmet, 1}, Case{1, 30, Item::Type::Boots, 0},
                   Case{1, 0, Item::Type::Boots, 1}}) {
        // The resource roll is drawn even at a chance of 0, so it needs its place in the script
        // ahead of the item's.
        rig.random.Float(50).Float(0).Int(c.typeDraw).Int(c.tierDraw);
        OneBonusItem(c.tier);
        game.treeLoot.RollDrops(location);
        ASSERT_EQ(rig.random.remaining(), 0u);
        EXPECT_EQ(bag.items.back()->type, c.type);
        EXPECT_EQ(bag.items.back()->tier, c.tier);
    }
}

TEST_F(Loot, AFullBagLosesTheItemButNeverTheResource) {
    while (bag.FreeSlotsCount() > 0)
        bag.AddItem(
            std::make_shared<Item>(game.dataItems, 0, Item::Type::Chest, std::vector<Item::StatBonus>{}),
            false);
    location.resourceDropChance = location.itemDropChance = 100;
    rig.random.Float(0).Float(0).Int(0).Int(99);
    OneBonusItem(0);
    game.treeLoot.RollDrops(location);
    // Resources are counted apart from the item slots, so one still arrives when no slot is free.
    EXPECT_EQ(bag.resources[1], 1);
    EXPECT_EQ(bag.itemsCount(), bag.slotsMax);
    EXPECT_EQ(game.inventoryFullShown, 1);
    EXPECT_EQ(game.dropsShown, 1);  // the resource's
}

}  // namespace
}  // namespace fw
