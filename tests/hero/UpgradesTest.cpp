/*
 * Covers the ways a hero turns wood, gems and resources into strength: single stat points for
 * wood, rank-ups fed with three resources, and skill points that are bought and then learned.
 * Connect hands the hero its bag and its source of chance, here an in-memory bag and scripted
 * draws, so costs and results are exact. Shortages of currency and of resources end up in the same
 * RecordingFeedback, which is why one `notEnough` counter covers both. A refused purchase is
 * checked for what it left untouched as well as for its return value.
 */
#include <gtest/gtest.h>

#include "hero/Character.h"
#include "hero/HeroResources.h"
#include "support/RecordingFeedback.h"
#include "support/ScriptedRandom.h"

namespace fw {
namespace {

using C = Characteristic;
using Cur = Character::Currency;

// Holds eight counts indexed by resource id, so ids must lie between 0 and 7. It reports a
// shortage itself, as the code under test relies on the bag for that message.
struct FakeBag final : HeroResources {
    explicit FakeBag(test::RecordingFeedback& fb) : feedback(fb) {}
    int ResourceCount(int id) const override { return stock[static_cast<std::size_t>(id)]; }
    bool RemoveResource(int id, int count) override {
        // The whole amount is checked before anything is taken, so a refusal leaves the stock as
        // it was.
        if (stock[static_cast<std::size_t>(id)] < count) {
            feedback.ShowErrorNotEnough(id == 3 ? Shortage::RuneDust : Shortage::Unnamed);
            return false;
        }
        stock[static_cast<std::size_t>(id)] -= count;
        return true;
    }
    test::RecordingFeedback& feedback;
    std::array<int, 8> stock{};
};

// The hero record with a bag of resources and scripted chance; every draw must be scripted.
struct Upgrades : ::testing::Test {
    // The order matters: `hero` and `bag` are given `feedback`, and `main` and `skills` refer to
    // parts of `hero`, so each has to come after what it uses.
    test::RecordingFeedback feedback;
    CharacteristicArray items{};
    Character hero{feedback, items};
    FakeBag bag{feedback};
    test::ScriptedRandom random;
    MainStats& main = hero.mainStats;
    Skills& skills = hero.skills;

    void SetUp() override {
        // Needed before any upgrade that takes resources or draws a number.
        hero.Connect(bag, random);
        // Fills the final characteristics for level 1, so that a test can read a value before its
        // first upgrade and compare.
        hero.CalculateStats();
    }
    int& wood() { return hero.currencies[2]; }
    int& gems() { return hero.currencies[1]; }
    // Stocks exactly what the current rank asks for and puts it all in, leaving the hero one
    // UpgradeMainStats call away from a rank-up.
    void FillRankUp() {
        for (int i = 0; i < 3; ++i) {
            bag.stock[static_cast<std::size_t>(i)] = main.ResourceRequire[static_cast<std::size_t>(i)];
            // Ends at the first refusal. By then the requirement is filled, which is refused
            // without a message, so `notEnough` is not disturbed even though the bag is empty too.
            while (main.PutResource(i)) {
            }
        }
    }
};

// All three prices start at 100. Two points in stat 0 cost 100 and 120 and leave 140, 110, 110; a
// point in stat 2 then costs 110 and leaves 145, 115, 130.
TEST_F(Upgrades, AWoodPointMakesTheSameStatTwentyDearerAndTheOthersFive) {
    wood() = 1000;
    EXPECT_TRUE(main.UpgradeStatWood(0));
    EXPECT_TRUE(main.UpgradeStatWood(0));
    EXPECT_EQ(wood(), 1000 - 100 - 120);
    EXPECT_EQ(main.WoodRequire, (std::array<int, 3>{140, 110, 110}));
    EXPECT_EQ(main.Stats, (std::array<int, 3>{2, 0, 0}));
    EXPECT_EQ(hero.stat(C::Strength), 8 + 2);
    EXPECT_TRUE(main.UpgradeStatWood(2));
    EXPECT_EQ(main.WoodRequire, (std::array<int, 3>{145, 115, 130}));

    // One less than the 130 now asked for stat 2.
    wood() = 129;
    EXPECT_FALSE(main.UpgradeStatWood(2));
    EXPECT_EQ(feedback.notEnough, 1);
    EXPECT_EQ(main.Stats, (std::array<int, 3>{2, 0, 1}));
    EXPECT_EQ(wood(), 129);
}

TEST_F(Upgrades, ResourcesGoInOneAtATimeUpToTheRequirement) {
    EXPECT_FALSE(main.PutResource(1));  // none in the bag
    EXPECT_EQ(feedback.notEnough, 1);
    // Two more than the starting requirement of 3, so the later refusal cannot come from an empty
    // bag.
    bag.stock[1] = 5;
    for (int put = 1; put <= 3; ++put) {
        EXPECT_FALSE(main.ResourceFilled(1));
        EXPECT_TRUE(main.PutResource(1));
    }
    EXPECT_TRUE(main.ResourceFilled(1));
    EXPECT_FALSE(main.PutResource(1));  // filled: refused without a message
    EXPECT_EQ(feedback.notEnough, 1);
    EXPECT_EQ(bag.stock[1], 2);
    EXPECT_FALSE(main.ResourceFilledAll());
    // Only one of the three resources is filled, so the rank-up is refused.
    EXPECT_FALSE(main.UpgradeMainStats(false));
    EXPECT_EQ(main.upgradesCount, 0);
}

TEST_F(Upgrades, ARankUpDrawsALargerRequirementWhoseRemainderIsAtLeastThree) {
    struct Case {
        bool bonusX2;
        std::array<int, 4> draws;  // three requirements, then who gets the rest
        std::array<int, 3> require;
    };
    // Sums 15, 18, 21: each draw from 1 below upgradesCount + 4.
    const Case cases[] = {
        {false, {4, 4, 4, 0}, {7, 4, 4}},
        {true, {1, 1, 1, 2}, {1, 1, 16}},
        {false, {6, 1, 3, 1}, {6, 12, 3}},
    };
    int upgrades = 0, points = 0;
    // The cases build on each other, as upgradesCount sets both the sum and the range. In the
    // first, the draws 4, 4, 4 leave 15 - 12 = 3, which goes to index 0 and gives 7, 4, 4. In the
    // third, 6, 1, 3 leave 21 - 10 = 11 for index 1, giving 6, 12, 3.
    for (const auto& c : cases) {
        FillRankUp();
        gems() = 2;
        for (int d : c.draws) random.Int(d);
        ASSERT_TRUE(main.UpgradeMainStats(c.bonusX2));
        ++upgrades;
        // Doubling costs 2 gems and gives 20 points to each stat instead of 10.
        points += c.bonusX2 ? 20 : 10;
        // Nothing left over means the rank-up made exactly four draws.
        EXPECT_EQ(random.remaining(), 0u);
        EXPECT_EQ(gems(), c.bonusX2 ? 0 : 2);
        EXPECT_EQ(main.upgradesCount, upgrades);
        EXPECT_EQ(main.Stats, (std::array<int, 3>{points, points, points}));
        EXPECT_EQ(main.ResourceInvested, (std::array<int, 3>{}));
        EXPECT_EQ(main.ResourceRequire, c.require);
        EXPECT_EQ(main.ResourceRequire[0] + main.ResourceRequire[1] + main.ResourceRequire[2],
                  3 * upgrades + 12);
        EXPECT_EQ(main.resourceRequireSum(), 3 * upgrades + 12);
    }
    EXPECT_EQ(hero.stat(C::Intellect), 8 + points);

    // The top of each requirement draw is never reached: after one rank-up it is 4 (the sum 15
    // over three), so a 5 in any of the three draws is outside what the game may ask for, while
    // 4 in all three is inside. All four draws are scripted, so only the range decides.
    for (int at = -1; at < 3; ++at) {
        SCOPED_TRACE(at);
        Character fresh{feedback, items};
        test::ScriptedRandom chance;
        fresh.Connect(bag, chance);
        for (int d = 0; d < 3; ++d) chance.Int(d == at ? 5 : 4);
        chance.Int(0);
        if (at < 0) {
            fresh.mainStats.UpRank(1);
            EXPECT_EQ(fresh.mainStats.ResourceRequire, (std::array<int, 3>{7, 4, 4}));
        } else {
            // The scripted source throws when a value lies outside the range it is asked for.
            EXPECT_THROW(fresh.mainStats.UpRank(1), std::logic_error);
        }
    }
}

// The gems are checked before the rank-up uses anything, so the three filled resources stay
// invested and can still be used.
TEST_F(Upgrades, TheDoubledRankUpWithoutTwoGemsKeepsWhatWasPutIn) {
    FillRankUp();
    gems() = 1;
    EXPECT_FALSE(main.UpgradeMainStats(true));
    EXPECT_EQ(feedback.notEnough, 1);
    EXPECT_EQ(main.ResourceInvested, (std::array<int, 3>{3, 3, 3}));
    EXPECT_EQ(main.upgradesCount, 0);
    EXPECT_EQ(gems(), 1);
}

TEST_F(Upgrades, SkillPointsForWoodGetDearerAndNeedRuneDustForGemsStayAtOne) {
    // Exactly 100 + 120 + 140, with 9 Rune Dust for three purchases at 3 each.
    wood() = 360;
    bag.stock[3] = 9;
    for (int price : {100, 120, 140}) {
        const int before = wood();
        EXPECT_TRUE(skills.BuyFreePoints(Cur::Wood));
        EXPECT_EQ(wood(), before - price);
    }
    EXPECT_EQ(skills.woodPrice, 160);
    EXPECT_EQ(bag.stock[3], 0);
    EXPECT_EQ(skills.FreePoints, 3);

    // Both are short here, 150 of 160 wood and 2 of 3 dust, yet only one message is shown and
    // neither is touched.
    wood() = 150;
    bag.stock[3] = 2;
    EXPECT_FALSE(skills.BuyFreePoints(Cur::Wood));
    EXPECT_EQ(feedback.notEnough, 1);
    EXPECT_EQ(wood(), 150);
    EXPECT_EQ(bag.stock[3], 2);

    gems() = 3;
    for (int left : {2, 1, 0}) {
        EXPECT_TRUE(skills.BuyFreePoints(Cur::Gems));
        EXPECT_EQ(gems(), left);
    }
    EXPECT_FALSE(skills.BuyFreePoints(Cur::Gems));
    EXPECT_EQ(feedback.notEnough, 2);
    // Energy buys no skill points: it is refused without a shortage message.
    EXPECT_FALSE(skills.BuyFreePoints(Cur::Energy));
    EXPECT_EQ(feedback.notEnough, 2);
    EXPECT_EQ(skills.FreePoints, 6);
}

// On a fresh price of 100 wood with wood to spare, the Rune Dust is what is short: nothing is
// taken, nothing bought.
TEST_F(Upgrades, ASkillPointForWoodWithTooLittleRuneDustIsRefused) {
    ASSERT_EQ(skills.woodPrice, 100);
    wood() = 1000;
    // One dust short, so the refusal has to come before the wood is paid.
    bag.stock[3] = skills.resourcePrice - 1;
    EXPECT_FALSE(skills.BuyFreePoints(Cur::Wood));
    EXPECT_EQ(feedback.notEnough, 1);
    EXPECT_EQ(wood(), 1000);
    EXPECT_EQ(bag.stock[3], skills.resourcePrice - 1);
    EXPECT_EQ(skills.FreePoints, 0);
    EXPECT_EQ(skills.woodPrice, 100);
}

TEST_F(Upgrades, TheLastThreeSkillsOpenAtLevelThirty) {
    skills.FreePoints = 1;
    hero.SetLevel(29);
    EXPECT_FALSE(skills.LearnPoint(4, true));
    EXPECT_EQ(skills.FreePoints, 1);
    hero.SetLevel(30);
    // Read after SetLevel, because the level raises this value too and would hide the single
    // point.
    const int crit = hero.stat(C::Crit_chance);
    EXPECT_TRUE(skills.LearnPoint(4, true));
    EXPECT_EQ(hero.stat(C::Crit_chance), crit + 1);
    EXPECT_EQ(skills.FreePoints, 0);
    EXPECT_FALSE(skills.LearnPoint(0, false));  // no free point left
    EXPECT_EQ(skills.StatPoints, (std::array<int, 6>{0, 0, 0, 0, 1, 0}));
}

// Strength starts at 8, which gives 2 Attack; 9, 10 and 11 still give 2, and 12 gives 3. Armor
// penetration follows Strength one for one.
TEST_F(Upgrades, AStrengthPointRaisesAttackOnlyAtAMultipleOfFour) {
    skills.FreePoints = 4;
    for (int strength = 9; strength <= 12; ++strength) {
        const int attack = hero.stat(C::Attack), penetration = hero.stat(C::Armor_penetration);
        ASSERT_TRUE(skills.LearnPoint(0, false));
        EXPECT_EQ(hero.stat(C::Strength), strength);
        EXPECT_EQ(hero.stat(C::Armor_penetration), penetration + 1);
        EXPECT_EQ(hero.stat(C::Attack), attack + (strength % 4 == 0 ? 1 : 0)) << "Strength " << strength;
    }
}

}  // namespace
}  // namespace fw
