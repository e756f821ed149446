#pragma once

#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace fw::test {

// A started game on a road of trees alone; each case calls the encounter it tests by hand.
struct EncounterGame : ::testing::Test {
    GameRig rig{TreesOnlyScene()};
    Game& game = *rig.game;
    EncounterWindows& e = *game.encounters;
    Character& hero = game.character;
    Inventory& bag = game.inventory;
    int passes = 0;

    void SetUp() override {
        game.Start();
        rig.random.Clear();
    }
    int gems() const { return hero.currency(Currency::Gems); }
    int wood() const { return hero.currency(Currency::Wood); }
    void SetGems(int n) { hero.currencies[1] = n; }
    void SetWood(int n) { hero.currencies[2] = n; }
    std::function<void()> Pass() {
        return [this] { ++passes; };
    }
    ItemPtr Item(int tier, Item::Type type) {
        return std::make_shared<fw::Item>(game.dataItems, tier, type, std::vector<fw::Item::StatBonus>{});
    }
    ItemPtr InBag(int tier, Item::Type type) {
        ItemPtr item = Item(tier, type);
        EXPECT_TRUE(bag.AddItem(item, false));
        return item;
    }
    void FillBag() {
        while (bag.FreeSlotsCount() > 0) InBag(0, Item::Type::Helmet);
    }
    // Scripts one reward roll: category, tier, then the entry roll (or the item type).
    void Reward(int category, int tier, int entry) { rig.random.Int(category).Int(tier).Int(entry); }
};

}  // namespace fw::test
