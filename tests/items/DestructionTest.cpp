/*
 * Checks the queue that turns bag items into a reward. Items go from the bag into the destructor's
 * queue, which takes six at most and prices its contents on request. From there an item either
 * returns to the bag, if there is room, or is destroyed with the rest for a payment into the bag's
 * resources.
 */
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace fw {
namespace {

struct Destruction : ::testing::Test {
    test::GameRig rig;
    Game& game = *rig.game;
    Inventory& bag = game.inventory;
    ItemDestructor& destructor = game.itemDestructor;

    ItemPtr InBag(int tier) {
        // Tiers count from 0 here, while the reward counts them from 1.
        auto item =
            std::make_shared<Item>(game.dataItems, tier, Item::Type::Chest, std::vector<Item::StatBonus>{});
        EXPECT_TRUE(bag.AddItem(item, false));
        return item;
    }
};

TEST_F(Destruction, TheRewardIsTheTiersAsShownPlusABonusForTheNumberDestroyedTogether) {
    EXPECT_EQ(destructor.GetRewardValue(), 0);
    // One to six items of tier 0 add 1 each, so the rest of each value is the bonus for the number
    // queued: 1, 3, 5, 7, 9 and 12. Six items of tier 5 then give 6 * 6 + 12 = 48.
    for (int rewardOfN : {2, 5, 8, 11, 14, 18}) {
        ASSERT_TRUE(destructor.AddItem(InBag(0)));
        EXPECT_EQ(destructor.GetRewardValue(), rewardOfN) << destructor.items.size() << " items";
    }
    destructor.items.clear();
    for (int i = 0; i < 6; ++i) destructor.AddItem(InBag(5));
    EXPECT_EQ(destructor.GetRewardValue(), 48);
    destructor.items.clear();
    destructor.AddItem(InBag(2));
    EXPECT_EQ(destructor.GetRewardValue(), 4);
}

TEST_F(Destruction, QueuingTakesFromTheBagAndTheSeventhIsRefusedSilently) {
    for (int i = 0; i < 6; ++i) {
        ItemPtr item = InBag(1);
        ASSERT_TRUE(destructor.AddItem(item));
        EXPECT_FALSE(bag.Contains(*item));
    }
    ItemPtr seventh = InBag(1);
    EXPECT_FALSE(destructor.AddItem(seventh));
    EXPECT_TRUE(bag.Contains(*seventh));
    EXPECT_EQ(destructor.items.size(), 6u);
    EXPECT_EQ(game.inventoryFullShown + game.notEnoughShown + game.dropsShown, 0);
}

TEST_F(Destruction, TakingBackNeedsRoomAndRequeuingGoesToTheEnd) {
    ItemPtr first = InBag(0);
    ItemPtr second = InBag(3);
    destructor.AddItem(first);
    destructor.AddItem(second);
    while (bag.FreeSlotsCount() > 0) InBag(0);

    // A refused return must leave the item in the queue, or it would be in neither place.
    EXPECT_FALSE(destructor.RemoveItem(first));
    EXPECT_EQ(game.inventoryFullShown, 1);
    EXPECT_EQ(destructor.items.front(), first);

    bag.RemoveItem(bag.items.front());
    EXPECT_TRUE(destructor.RemoveItem(first));
    EXPECT_EQ(bag.items.back(), first);
    bag.RemoveItem(bag.items.front());
    destructor.AddItem(first);
    EXPECT_EQ(destructor.items, (std::vector<ItemPtr>{second, first}));
}

TEST_F(Destruction, DestroyingPaysWhatWasShownInRuneDustAndEmptiesTheQueue) {
    EXPECT_FALSE(destructor.DestroyAllItems());
    destructor.AddItem(InBag(4));
    destructor.AddItem(InBag(0));
    const int shown = destructor.GetRewardValue();
    // Tiers 4 and 0 count as 5 and 1, and two items together earn 3 more.
    EXPECT_EQ(shown, 5 + 1 + 3);
    EXPECT_TRUE(destructor.DestroyAllItems());
    EXPECT_EQ(bag.resources[3], shown);
    EXPECT_EQ(game.dropsShown, 1);
    EXPECT_TRUE(destructor.items.empty());
    EXPECT_FALSE(destructor.DestroyAllItems());
}

}  // namespace
}  // namespace fw
