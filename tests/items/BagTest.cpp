/*
 * Exercises the inventory inside a full game: item slots and their price, swapping, resources and
 * a collected craft. The bag reports to the game and takes payment from its character, so the
 * tests read the game's counters for drops, a full bag and shortages next to the bag's own
 * contents. Those counters only add up, which is why some checks compare with a value read just
 * before.
 */
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace fw {
namespace {

using Cur = Character::Currency;

struct Bag : ::testing::Test {
    test::GameRig rig;
    Game& game = *rig.game;
    Inventory& bag = game.inventory;

    // Each call makes a separate object with equal fields, which the identity check in the swap
    // test depends on.
    ItemPtr NewItem(Item::Type type = Item::Type::Helmet) {
        return std::make_shared<Item>(game.dataItems, 0, type, std::vector<Item::StatBonus>{});
    }
    // Adds without notification, so `dropsShown` does not move. The assertion leaves the function
    // on a refusal, so the loop cannot run on forever.
    void Fill() {
        while (bag.itemsCount() < bag.slotsMax) ASSERT_TRUE(bag.AddItem(NewItem(), false));
    }
};

TEST_F(Bag, TheSixteenthItemIsRefusedWithTheFullNotificationWhateverWasAsked) {
    ASSERT_TRUE(bag.AddItem(NewItem(), true));
    EXPECT_EQ(game.dropsShown, 1);
    Fill();
    EXPECT_EQ(bag.itemsCount(), 15);
    EXPECT_EQ(bag.FreeSlotsCount(), 0);
    EXPECT_EQ(game.dropsShown, 1);
    // The flag governs only the drop notification; the message about the full bag appears either
    // way.
    for (bool notify : {false, true}) {
        EXPECT_FALSE(bag.AddItem(NewItem(), notify));
        EXPECT_EQ(bag.itemsCount(), 15);
    }
    EXPECT_EQ(game.inventoryFullShown, 2);
    EXPECT_EQ(game.dropsShown, 1);
}

TEST_F(Bag, EachSlotCostsOneGemMoreThanTheLast) {
    // Exactly 2 + 3 + 4 + 5 + 6, so the sixth slot, at 7, finds no gems and changes neither size
    // nor price.
    game.character.currencies[1] = 20;
    for (int price : {2, 3, 4, 5, 6}) {
        EXPECT_EQ(bag.slotsBuyPrice, price);
        EXPECT_TRUE(bag.AddMaxSlot());
    }
    EXPECT_EQ(game.character.currency(Cur::Gems), 0);
    EXPECT_EQ(bag.slotsMax, 20);
    EXPECT_FALSE(bag.AddMaxSlot());
    EXPECT_EQ(game.notEnoughShown, 1);
    EXPECT_EQ(bag.slotsMax, 20);
    EXPECT_EQ(bag.slotsBuyPrice, 7);
}

TEST_F(Bag, SwapOnAFullBagTakesTheFreedPlaceAndMovesOnlyByIdentity) {
    Fill();
    // A copy of the pointer, which keeps the item alive for the check after the bag has let go of
    // it.
    ItemPtr leaving = bag.items[3];
    ItemPtr entering = NewItem(Item::Type::Ring);
    EXPECT_TRUE(bag.SwapItems(leaving, entering));
    EXPECT_EQ(bag.itemsCount(), 15);
    EXPECT_EQ(bag.items.back(), entering);
    EXPECT_FALSE(bag.Contains(*leaving));
    EXPECT_EQ(game.inventoryFullShown, 0);
    EXPECT_EQ(game.dropsShown, 0);

    // An item with the same fields is still another item.
    auto before = bag.items;
    bag.RemoveItem(NewItem());
    EXPECT_EQ(bag.items, before);
}

TEST_F(Bag, ResourcesAreConsumedBeforeTheirUseAndPotionsPassTheCap) {
    Character& hero = game.character;
    struct Case {
        int id, stock;
        bool used;
        int energyGain;
    };
    // Ids 4 and 5 give 10 and 30 energy; 0 and 3 are used up without giving any. The last case has
    // no stock and is refused with a message.
    for (Case c : {Case{0, 1, true, 0}, Case{3, 2, true, 0}, Case{4, 1, true, 10}, Case{5, 3, true, 30},
                   Case{5, 0, false, 0}}) {
        bag.resources[static_cast<std::size_t>(c.id)] = c.stock;
        // Starting at the cap means that energy held back by it would show as a missing gain.
        hero.currencies[0] = hero.MaxEnergy();
        const int notEnough = game.notEnoughShown;
        EXPECT_EQ(bag.UseResource(c.id), c.used) << c.id;
        EXPECT_EQ(bag.resources[static_cast<std::size_t>(c.id)], c.used ? c.stock - 1 : 0) << c.id;
        EXPECT_EQ(hero.currency(Cur::Energy), hero.MaxEnergy() + c.energyGain) << c.id;
        EXPECT_EQ(game.notEnoughShown, notEnough + (c.used ? 0 : 1)) << c.id;
    }

    bag.resources[2] = 4;
    // Asking for 5 of 4 takes nothing, or the next call for 4 would fail.
    EXPECT_FALSE(bag.RemoveResource(2, 5));
    EXPECT_TRUE(bag.RemoveResource(2, 4));
    EXPECT_EQ(bag.resources[2], 0);

    // The drop notification names the resource, never the amount; without it, silence.
    const int drops = game.dropsShown;
    bag.AddResource(6, 1000, false);
    EXPECT_EQ(game.dropsShown, drops);
    bag.AddResource(6, 1, true);
    EXPECT_EQ(game.dropsShown, drops + 1);
    EXPECT_EQ(bag.resources[6], 1001);
}

TEST_F(Bag, ATakenCraftGoesIntoTheBagWithTheDropNotification) {
    const int resource = game.alchemy->craftSlot(2).rewardResourceId;
    // The counter runs upward, so setting it to the slot's full time makes the craft ready to
    // take.
    game.managerTime.timeToEndCrafts[2] = Params::AlchemyCraftTimes[2];
    ASSERT_TRUE(game.alchemy->TakeResult(2));
    EXPECT_EQ(bag.resources[static_cast<std::size_t>(resource)], 1);
    EXPECT_EQ(game.dropsShown, 1);
}

}  // namespace
}  // namespace fw
