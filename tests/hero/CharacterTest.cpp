/*
 * Checks the rules of a single Character with no game around it: the energy cap and its listener,
 * payments, experience and level-ups, killed trees, and how the final characteristics add up.
 * Calls go straight to the hero, and the results are read from its fields or from the counters in
 * RecordingFeedback. The hero reads `items` anew when it calculates, so a test changes that array
 * first and calls CalculateStats after. Currencies are often written directly (index 0 is energy,
 * 1 gems) to set a starting amount without the effects of AddCurrency.
 */
#include <gtest/gtest.h>

#include "hero/Character.h"
#include "support/RecordingFeedback.h"

namespace fw {
namespace {

using C = Character::Currency;

// Members are built in the order they are declared, and `hero` is given the other two, so it has
// to stay last.
struct Hero : ::testing::Test {
    test::RecordingFeedback feedback;
    CharacteristicArray items{};
    Character hero{feedback, items};
    int& energy() { return hero.currencies[0]; }
};

// Without the flag a gain stops at the cap, so 44 + 3 gives 45; an amount already above the cap is
// left alone, so 85 + 5 stays 85 and is not cut back to 45.
TEST_F(Hero, EnergyRespectsTheCapUnlessToldToIgnoreIt) {
    struct Case {
        int held;
        int add;
        bool ignoreLimit;
        int expected;
    };
    // Level 5: the cap is 45.
    for (Case c : {Case{45, 1, false, 45}, Case{44, 3, false, 45}, Case{45, 40, true, 85}, Case{85, 5, false, 85},
                   Case{44, 1, false, 45}, Case{0, 50, false, 45}}) {
        hero.SetLevel(5);
        energy() = c.held;
        hero.AddCurrency(C::Energy, c.add, c.ignoreLimit);
        EXPECT_EQ(energy(), c.expected) << "held " << c.held << " add " << c.add << " ignore " << c.ignoreLimit;
    }
}

TEST_F(Hero, EnergyListenerIsOneShotFiresEvenAtTheCapAndIgnoresOtherCurrencies) {
    int first = 0, second = 0;
    hero.AddEnergyListener([&] { ++first; });
    hero.AddEnergyListener([&] { ++second; });  // ignored: one is pending
    hero.AddCurrency(C::Wood, 10, false);
    EXPECT_EQ(first, 0);
    // Written straight into the field, so the pending listener is not used up before the call
    // under test.
    energy() = hero.MaxEnergy();
    hero.AddCurrency(C::Energy, 1, false);  // at the cap: nothing added, listener still fires
    EXPECT_EQ(energy(), hero.MaxEnergy());
    EXPECT_EQ(first, 1);
    // Energy does rise here, but the listener was dropped after its first call, so the count stays
    // at 1.
    hero.AddCurrency(C::Energy, 1, true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(hero.HasEnergyListener());
}

TEST_F(Hero, PayingExactlyWhatIsHeldSucceedsAndTooLittleChangesNothing) {
    hero.currencies[1] = 5;
    EXPECT_TRUE(hero.RemoveCurrency(C::Gems, 5));
    EXPECT_EQ(hero.currencies[1], 0);
    EXPECT_EQ(feedback.notEnough, 0);
    // One gem short: a payment is all or nothing, so the 4 gems stay and a single shortage is
    // reported.
    hero.currencies[1] = 4;
    EXPECT_FALSE(hero.RemoveCurrency(C::Gems, 5));
    EXPECT_EQ(hero.currencies[1], 4);
    EXPECT_EQ(feedback.notEnough, 1);
}

TEST_F(Hero, ExperienceLevelsUpOnlyPastTheRequirementAndCarriesTheExcess) {
    struct Case {
        int startLevel;
        int value;
        bool percent;
        int level;
        int exp;
        bool result;
        int banners;
    };
    // Level 1 needs 150, and exactly 150 is not enough. 1000 pays 150, 300 and 420, which leaves
    // 130 at level 4 and shows one banner for the three levels. As a percentage, 10 at level 3 is
    // 10% of 420, or 42.
    for (Case c : {Case{1, 150, false, 1, 150, false, 0}, Case{1, 151, false, 2, 1, true, 1},
                   Case{1, 1000, false, 4, 130, true, 1}, Case{3, 10, true, 3, 42, false, 0}}) {
        test::RecordingFeedback fb;
        Character h(fb, items);
        h.SetLevel(c.startLevel);
        // Setting the level is preparation; only the refreshes caused by AddExp are counted below.
        fb.currencyRefreshes = 0;
        EXPECT_EQ(h.AddExp(c.value, c.percent, true), c.result) << c.value;
        EXPECT_EQ(h.Level, c.level) << c.value;
        EXPECT_EQ(h.Exp, c.exp) << c.value;
        EXPECT_EQ(fb.levelUps, c.banners) << c.value;
        // Every level gained recomputes the characteristics and refreshes the labels once.
        EXPECT_EQ(fb.currencyRefreshes, c.level - c.startLevel) << c.value;
        EXPECT_EQ(h.stat(Characteristic::Strength), 8 * c.level);
    }
}

// The energy reward is paid once per level and may pass the cap: 7 for each of three levels takes
// 41 to 62, though level 4 caps at 44.
TEST_F(Hero, EachLevelGainedPaysTheLevelUpRewardPastTheCapAndWakesARestingHero) {
    struct Case {
        int energyReward, gemsReward, gemsEvery;
        int energy, gems;  // after three levels (2, 3, 4) from level 1 with 41 energy
        bool woken;
    };
    // Gems every second level come on levels 2 and 4, every third on level 2 only.
    for (Case c : {Case{0, 0, 1, 41, 0, false}, Case{3, 1, 1, 50, 3, true}, Case{0, 2, 1, 41, 6, false},
                   Case{0, 3, 2, 41, 6, false}, Case{7, 1, 3, 62, 1, true}}) {
        test::RecordingFeedback fb;
        Character h(fb, items);
        h.params.levelUpEnergy = c.energyReward;
        h.params.levelUpGems = c.gemsReward;
        h.params.levelUpGemsEvery = c.gemsEvery;
        h.SetLevel(1);
        h.currencies[0] = 41;  // at the cap
        bool woken = false;
        // With an energy reward of 0 this must stay pending, even though adding energy at the cap
        // would fire it.
        h.AddEnergyListener([&] { woken = true; });
        h.AddExp(1000, false, true);  // 1 -> 4
        ASSERT_EQ(h.Level, 4);
        EXPECT_EQ(h.currency(C::Energy), c.energy) << c.energyReward;
        EXPECT_EQ(h.currency(C::Gems), c.gems) << c.gemsReward << " every " << c.gemsEvery;
        EXPECT_EQ(woken, c.woken) << c.energyReward;
    }
}

TEST_F(Hero, RequirementAndCapFollowTheLevel) {
    const int expected[] = {150, 300, 420, 600, 750, 840, 1050, 1200, 1260, 1500};
    for (int level = 1; level <= 10; ++level) {
        hero.SetLevel(level);
        EXPECT_EQ(hero.ExpRequire(), expected[level - 1]);
        EXPECT_EQ(hero.MaxEnergy(), level + 40);
    }
}

// Twenty trees are taken off with a floor of 1: 31 gives 11, while 20 and 15 both give 1.
TEST_F(Hero, RemovingKilledTreesNeverGoesBelowOne) {
    for (auto [before, after] : {std::pair{15, 1}, {25, 5}, {20, 1}, {21, 1}, {31, 11}}) {
        hero.SetKilledTrees(before);
        hero.RemoveKilledTrees();
        EXPECT_EQ(hero.killedTrees, after) << before;
    }
}

TEST_F(Hero, LevelOneCharacteristicsWithNoOtherSources) {
    hero.CalculateStats();
    EXPECT_EQ(hero.finalStats, (CharacteristicArray{8, 8, 8, 0, 0, 0, 10, 9, 9, 9, 2, 2, 0}));
}

// Each source has its own scale, so a bonus landing in the wrong row changes the sum. Strength is
// 100 + 1 + 10 + 8 = 119, and Attack is 700 + 119 / 4 + 8 = 737 in whole numbers. The last three
// skills do not follow the row order: StatPoints[5] goes to row 8 and StatPoints[4] to row 9.
TEST_F(Hero, EverySourceFeedsItsRows) {
    for (int i = 0; i < 13; ++i) items[static_cast<std::size_t>(i)] = 100 * (i + 1);
    hero.skills.StatPoints = {1, 2, 3, 4, 5, 6};
    hero.mainStats.Stats = {10, 20, 30};
    hero.CalculateStats();
    const int str = 100 + 1 + 10 + 8, agi = 200 + 2 + 20 + 8, intl = 300 + 3 + 30 + 8;
    EXPECT_EQ(hero.finalStats, (CharacteristicArray{str, agi, intl, 400, 500, 600, 700 + str / 4 + 8,
                                                    800 + 4 + agi + 1, 900 + 6 + str + 1, 1000 + 5 + intl + 1,
                                                    1100 + intl / 4, 1200 + agi / 4, 1300}));
}

TEST_F(Hero, AttackGainsFromStrengthInWholeQuarters) {
    // Attack is 8 plus a quarter of Strength rounded down, so 8 and 11 both give 10 and 12 gives
    // 11.
    for (auto [strength, attack] : {std::pair{7, 9}, {8, 10}, {11, 10}, {12, 11}}) {
        items[0] = strength - 8;  // level 1 gives 8
        hero.CalculateStats();
        EXPECT_EQ(hero.stat(Characteristic::Attack), attack) << strength;
    }
}

}  // namespace
}  // namespace fw
