/*
 * Runs the hero along a road of trees in a started game whose first random draws are scripted.
 * Each test begins from the same road, then either puts the hero in place by hand or lets game
 * time pass until he arrives. Arrival spends energy at once, while wood and the kill count follow
 * a moment after a tree dies, so the order of checks and time steps matters. The later tests cover
 * changing location, which is paid for first and loaded afterwards, and the sounds of blows and
 * steps.
 */
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace fw {
namespace {

using Cur = Character::Currency;

// A started game whose first five trees stand at x = 5, 8, 12, 14 and 25.
struct Run : ::testing::Test {
    test::GameRig rig{test::TreesOnlyScene()};
    Game& game = *rig.game;
    Player& player = *game.run->player;
    ObjectSpawner& spawner = *game.run->spawner;
    Character& hero = game.character;

    void SetUp() override {
        // Each tree takes three draws in this order: a roll, its distance from the tree before,
        // and an integer. The distances add up: 5, 5 + 3 = 8, 8 + 4 = 12, then 14 and 25. They
        // must be queued before Start, which lays the road.
        for (float offset : {5.f, 3.f, 4.f, 2.f, 11.f}) rig.random.Float(50).Float(offset).Int(15);
        game.Start();
    }
    int energy() const { return hero.currency(Cur::Energy); }
    // Needs a hero who has already reached a tree, because enemyTree is dereferenced. CheckDead
    // only leaves the payout pending; the 0.55 seconds let it happen and let the hero turn to what
    // comes next.
    void FellCurrentTree() {
        Tree& tree = *player.enemyTree;
        tree.curHp = 0;
        tree.CheckDead();
        game.Advance(0.55);
    }
};

TEST_F(Run, TheFirstTargetsStandTwoToElevenUnitsApart) {
    std::vector<float> xs;
    for (Target* t : spawner.activeTargets) xs.push_back(t->node.position().x);
    EXPECT_EQ(xs, (std::vector<float>{5, 8, 12, 14, 25}));
    EXPECT_EQ(player.node.position(), (Vec3{-9, 0.85f, 0}));
    EXPECT_EQ(energy(), 41);
    EXPECT_GT(player.moveSpeed, 0);
}

TEST_F(Run, ArrivalCountsOnlyStrictlyWithinOneAndAHalfUnits) {
    Target& first = *spawner.activeTargets.front();
    // Update(0) lets no time pass, so the hero is judged exactly where he is put: 1.6 units short
    // is not arrival, 1.4 is.
    player.node.localPosition.x = first.node.position().x - 1.6f;
    player.Update(0);
    EXPECT_FALSE(player.targetAchieved);
    EXPECT_EQ(energy(), 41);
    player.node.localPosition.x = first.node.position().x - 1.4f;
    player.Update(0);
    EXPECT_TRUE(player.targetAchieved);
    EXPECT_EQ(energy(), 40);
    EXPECT_EQ(player.enemyTree, first.tree);
    EXPECT_EQ(player.moveSpeed, 0);
}

TEST_F(Run, WithOneEnergyTheHeroServesOneTargetThenWaitsAndResumesAtOnce) {
    hero.currencies[0] = 1;
    // The 12.5 units take 3.125 seconds, so 4 seconds are enough to arrive.
    game.Advance(4);  // -9 to 3.5 at 4 units a second
    ASSERT_TRUE(player.targetAchieved);
    EXPECT_EQ(energy(), 0);
    FellCurrentTree();
    EXPECT_EQ(player.moveSpeed, 0);
    EXPECT_EQ(player.currentTarget, nullptr);
    EXPECT_TRUE(hero.HasEnergyListener());
    float waitingAt = player.node.position().x;
    game.Advance(3);
    EXPECT_EQ(player.node.position().x, waitingAt);

    // No time passes between this call and the checks below: the listener itself must set the hero
    // running, towards the second tree because the first is felled.
    hero.AddCurrency(Cur::Energy, 1, false);
    EXPECT_GT(player.moveSpeed, 0);
    ASSERT_NE(player.currentTarget, nullptr);
    EXPECT_EQ(player.currentTarget->node.position().x, 8);
}

TEST_F(Run, EnergyGoneOnArrivalLeavesTheTargetUnserved) {
    // He set off while he still had energy, so he arrives all the same, but there is nothing left
    // to pay for the tree.
    hero.currencies[0] = 0;
    game.Advance(4);
    EXPECT_TRUE(player.targetAchieved);
    EXPECT_EQ(player.enemyTree, nullptr);
    EXPECT_EQ(game.notEnoughShown, 1);
    ASSERT_FALSE(rig.log.lines.empty());
    EXPECT_EQ(rig.log.lines.back(), "Недостаточно энергии для действия!");
}

TEST_F(Run, FellingATreePaysAndRunsOnToTheNextWithANewOneAtTheFarEnd) {
    game.Advance(4);
    ASSERT_TRUE(player.targetAchieved);
    int woodBefore = hero.currency(Cur::Wood);
    Tree* felled = player.enemyTree;
    FellCurrentTree();
    EXPECT_GT(hero.currency(Cur::Wood), woodBefore);
    // The count stands at 1 before any kill, so one felled tree makes it 2.
    EXPECT_EQ(hero.killedTrees, 2);
    EXPECT_FALSE(felled->node.activeSelf());
    EXPECT_EQ(spawner.activeTargets.size(), 5u);
    float last = spawner.activeTargets.back()->node.position().x;
    // This tree's distance is not scripted, so only its range, 2 to 11 past the last tree at 25,
    // can be checked.
    EXPECT_GE(last, 25 + 2);
    EXPECT_LE(last, 25 + 11);
    EXPECT_EQ(spawner.activeTargets.back()->tree->level, 2);  // placed after the kill
    EXPECT_EQ(player.currentTarget, spawner.activeTargets.front());
}

TEST_F(Run, APaidSwitchCostsFiveEnergyAndWeakensTheNextLocationsTrees) {
    hero.SetKilledTrees(31);
    hero.currencies[0] = 4;
    // One short of the price: a refused switch must take no energy and leave the location id
    // alone.
    EXPECT_FALSE(spawner.SwitchToNextLocation(nullptr));
    EXPECT_EQ(energy(), 4);
    EXPECT_EQ(spawner.currentLocationId, 0);

    hero.currencies[0] = 5;
    int loaded = 0;
    ASSERT_TRUE(spawner.SwitchToNextLocation([&] { ++loaded; }));
    EXPECT_EQ(energy(), 0);
    EXPECT_EQ(spawner.currentLocationId, 1);
    EXPECT_EQ(spawner.location, Location::Summer);  // the load follows when the screen is dark

    game.Advance(1);
    spawner.LoadLocationDelay();
    EXPECT_EQ(spawner.location, Location::Winter);
    // The kill count drops from 31 to 11, and the new trees stand at level 11, so it has to be
    // lowered before they are placed.
    EXPECT_EQ(hero.killedTrees, 11);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(player.node.position(), (Vec3{-9, 0.85f, 0}));
    for (Target* t : spawner.activeTargets) {
        EXPECT_EQ(t->tree->locationData->location, Location::Winter);
        EXPECT_EQ(t->tree->level, 11);
    }
    EXPECT_TRUE(game.run->locations.GetLocationData(Location::Winter).background->node.activeSelf());
    EXPECT_FALSE(game.run->locations.GetLocationData(Location::Summer).background->node.activeSelf());

    spawner.currentLocationId = 2;
    hero.currencies[0] = 5;
    ASSERT_TRUE(spawner.SwitchToNextLocation(nullptr));
    EXPECT_EQ(spawner.currentLocationId, 0);  // Dark leads to Summer
}

TEST_F(Run, BlowsSoundLikeTheLocationTheHeroIsIn) {
    game.Advance(4);
    ASSERT_NE(player.enemyTree, nullptr);
    player.enemyTree->GetDamage();
    EXPECT_EQ(rig.sound.played.back().rfind("cut_summer_", 0), 0u) << rig.sound.played.back();
    hero.currencies[0] = 6;  // the switch, then the first winter tree
    ASSERT_TRUE(spawner.SwitchToNextLocation(nullptr));
    spawner.LoadLocationDelay();
    // The new road is not scripted. A first tree at most 11 units out is reached after 18.5 units,
    // about 4.6 seconds at 4 units a second, well within these 10.
    for (int i = 0; i < 100 && !player.enemyTree; ++i) game.Advance(0.1);
    ASSERT_NE(player.enemyTree, nullptr);
    player.enemyTree->GetDamage();
    EXPECT_EQ(rig.sound.played.back().rfind("cut_winter_", 0), 0u) << rig.sound.played.back();
}

TEST_F(Run, ClearingTheRoadCancelsAPendingPayout) {
    game.Advance(4);
    ASSERT_NE(player.enemyTree, nullptr);
    player.enemyTree->curHp = 0;
    player.enemyTree->CheckDead();
    // Loads while the payout is still pending. The second that follows is longer than the 0.55
    // that pays elsewhere, so a payout that survived would show up as wood and a second kill.
    spawner.LoadLocation(Location::Summer, false);
    game.Advance(1);
    EXPECT_EQ(hero.currency(Cur::Wood), 0);
    EXPECT_EQ(hero.killedTrees, 1);
}

TEST_F(Run, FootstepsNeverRepeatTheClipJustPlayed) {
    for (std::size_t clips : {2u, 3u}) {
        auto& steps = player.soundsteps[0].clips;
        steps.resize(clips);
        // Keeps the last clip of the previous round from being compared with the first of this
        // one.
        rig.sound.played.clear();
        for (int i = 0; i < 40; ++i) player.PlayStepSound();
        for (std::size_t i = 1; i < rig.sound.played.size(); ++i)
            EXPECT_NE(rig.sound.played[i], rig.sound.played[i - 1]) << clips << " clips, step " << i;
    }
}

}  // namespace
}  // namespace fw
