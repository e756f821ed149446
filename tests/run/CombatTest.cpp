/*
 * Strikes one tree with scripted random draws and checks the blow's result, the damage, poison,
 * the fall, the payout and the hero's cooldown. Draws are queued before the call that uses them
 * and are taken in order, so a test must know exactly how many a blow consumes. Timed effects such
 * as poison and the payout move only when the game is advanced.
 */
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace fw {
namespace {

using C = Characteristic;

// One tree of a game that has not started, with the hero's characteristics set by hand.
struct Combat : ::testing::Test {
    // Declared first because members are built in order and the references below point into the
    // game it owns.
    test::GameRig rig;
    Character& hero = rig.game->character;
    Tree& tree = *rig.game->run->trees[0];

    void SetUp() override {
        // Zeroes every characteristic, so a test sees only the ones it sets itself.
        hero.finalStats = {};
        hero.finalStats[Index(C::Attack)] = 10;
        hero.finalStats[Index(C::Crit_strength)] = 2;
        // Init draws once for the tree's health, so this must be queued before the call.
        rig.random.Int(15);
        tree.Init(1, Location::Summer);
        tree.node.SetActive(true);  // as when spawned on the road
        // Replaces the health Init drew: 1000 is enough that no blow of 10 fells the tree unless a
        // test lowers it.
        tree.maxHp = tree.curHp = 1000;
        // Init gave the tree its location's defences; they are cleared so that each test starts
        // from an undefended tree.
        tree.dodge = tree.block = tree.evasion = tree.armor = tree.resistance = 0;
    }
    // The blow sound's pick comes first, then dodge, evasion, block, armour and critical.
    void Draws(int dodge, float evade, int block, float armor, float crit) {
        rig.random.Int(1).Int(dodge).Float(evade).Int(block).Float(armor).Float(crit);
    }
};

TEST_F(Combat, EachDefenceDecidesTheResultAndTheDamage) {
    // The rows fit chances that are shares of two opposing values. In the critical row 10 / (10 +
    // 10) = 0.5, and the draw of 0.49 is just below it. Where both values are 0 even a draw of 0
    // must fail.
    struct Case {
        const char* name;
        int dodge, block, evasion, armor, resistance;      // the tree
        int hitRating, disclosure, accuracy, penetration, critChance;  // the hero
        int dodgeDraw;
        float evadeDraw;
        int blockDraw;
        float armorDraw, critDraw;
        // Results are 0 dodged, 1 evaded, 2 blocked, 3 armour, 4 critical and 5 plain. Block and
        // armour each take 2 from a blow of 10; when both apply the damage is 6 and the result is
        // armour's.
        int result, damage;
        int drawsLeft;  // a dodge or an evasion ends the blow before the later draws
    };
    const Case cases[] = {
        {"dodged", 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 4},
        {"hit rating cancels dodge", 10, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0.5f, 99, 1, 1, 5, 10, 0},
        {"evaded", 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 50, 0.99f, 0, 0, 0, 1, 0, 3},
        {"a draw of exactly 1 is not evaded", 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 50, 1, 99, 1, 1, 5, 10, 0},
        {"no accuracy and no evasion never evades", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 0, 99, 0, 0, 5, 10, 0},
        {"blocked", 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 50, 0.5f, 99, 1, 1, 2, 8, 0},
        {"disclosure beats block", 0, 50, 0, 0, 0, 0, 50, 0, 0, 0, 50, 0.5f, 0, 1, 1, 5, 10, 0},
        {"armour", 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 50, 0.5f, 99, 0.5f, 1, 3, 8, 0},
        {"blocked and armour", 0, 100, 0, 5, 0, 0, 0, 0, 0, 0, 50, 0.5f, 0, 0.5f, 1, 3, 6, 0},
        {"critical", 0, 0, 0, 0, 10, 0, 0, 0, 0, 10, 50, 0.5f, 99, 1, 0.49f, 4, 13, 0},
        {"no crit chance and no resistance never crits", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 0.5f, 99, 1, 0, 5, 10, 0},
        {"plain", 5, 5, 1, 1, 10, 0, 0, 9, 9, 9, 50, 0.5f, 50, 0.95f, 0.9f, 5, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tree.dodge = c.dodge, tree.block = c.block, tree.evasion = c.evasion, tree.armor = c.armor;
        tree.resistance = c.resistance;
        hero.finalStats[Index(C::Hit_rating)] = c.hitRating;
        hero.finalStats[Index(C::Disclosure)] = c.disclosure;
        hero.finalStats[Index(C::Accuracy)] = c.accuracy;
        hero.finalStats[Index(C::Armor_penetration)] = c.penetration;
        hero.finalStats[Index(C::Crit_chance)] = c.critChance;
        // Refilled for each row, so the health missing afterwards is the damage of this blow
        // alone.
        tree.curHp = 1000;
        Draws(c.dodgeDraw, c.evadeDraw, c.blockDraw, c.armorDraw, c.critDraw);
        // GetDamage deals the blow and returns its kind, not the amount taken; the amount shows
        // only in curHp.
        EXPECT_EQ(tree.GetDamage(), c.result);
        EXPECT_EQ(1000 - tree.curHp, c.damage);
        EXPECT_EQ(rig.random.remaining(), static_cast<std::size_t>(c.drawsLeft));
        rig.random.Clear();  // what a short blow left undrawn
    }
}

TEST_F(Combat, TheFellingBlowMakesTheTreeFallAndCountsOnceAfterHalfASecond) {
    // Less than the blow's 10, so health must stop at 0 and not go to -5.
    tree.curHp = 5;
    tree.BeginVisit([] {});
    Draws(50, 0.5f, 99, 1, 1);
    EXPECT_EQ(tree.GetDamage(), 5);
    EXPECT_TRUE(tree.isDead);
    EXPECT_EQ(tree.curHp, 0);
    EXPECT_EQ(tree.animator.current().name, "Death");  // not undone by the blow's own shake
    EXPECT_EQ(rig.sound.played.back(), "cut_last");
    rig.game->Advance(0.45);
    // The count starts at 1, so at 0.45 s nothing has been added yet; the payout at 0.5 s makes it
    // 2.
    EXPECT_EQ(hero.killedTrees, 1);
    rig.game->Advance(0.1);
    EXPECT_EQ(hero.killedTrees, 2);
}

TEST_F(Combat, ADeadTreeTakesNoBlowAndMakesNoSound) {
    tree.isDead = true;
    rig.sound.played.clear();
    // -1 keeps a blow that was never struck apart from 0, a dodged one.
    EXPECT_EQ(tree.GetDamage(), -1);
    EXPECT_TRUE(rig.sound.played.empty());
}

TEST_F(Combat, EveryFourthLandedBlowStacksPoisonUpToFive) {
    int landed = 0;
    // 45 blows, 30 of them landed: well past the 20 where the cap of 5 begins.
    for (int blow = 0; blow < 45; ++blow) {
        if (blow % 3 == 2) {  // a dodged blow in between does not count
            tree.dodge = 100;
            // A dodge takes only the sound and the dodge draw; queuing more would shift the draws
            // of the next blow.
            rig.random.Int(1).Int(0);
            EXPECT_EQ(tree.GetDamage(), 0);
            tree.dodge = 0;
            continue;
        }
        Draws(50, 0.5f, 99, 1, 1);
        EXPECT_EQ(tree.GetDamage(), 5);
        ++landed;
        // Four landed blows give 1 stack, 19 give 4 and 20 give 5; 28 would give 7 but stay at 5.
        // The 30 landed blows take only 300 health, so the tree lives throughout.
        EXPECT_EQ(tree.poisonStack, std::min(landed / 4, 5)) << "after " << landed << " landed blows";
    }
    EXPECT_EQ(landed, 30);
    EXPECT_EQ(tree.poisonStack, 5);
}

TEST_F(Combat, PoisonHurtsEverySecondAndKillsLikeABlow) {
    hero.finalStats[Index(C::Poisoning)] = 3;
    // Two stacks of Poisoning 3 take 6 a tick, so 13 health goes to 7, then 1, then 0 at about
    // 0.1, 1.1 and 2.1 s.
    tree.poisonStack = 2;
    tree.curHp = 13;
    tree.woodReward = 20;
    tree.expReward = 5;
    bool passed = false;
    tree.BeginVisit([&] { passed = true; });
    rig.game->Advance(0.15);  // first tick at 0.1 s
    EXPECT_EQ(tree.curHp, 7);
    rig.game->Advance(1.0);
    EXPECT_EQ(tree.curHp, 1);
    rig.game->Advance(1.0);
    EXPECT_TRUE(tree.isDead);
    EXPECT_EQ(tree.curHp, 0);
    // The visit's callback waits for the payout half a second after death, and does not run at the
    // killing tick.
    EXPECT_FALSE(passed);
    rig.game->Advance(0.5);
    EXPECT_TRUE(passed);
    EXPECT_EQ(hero.currency(Character::Currency::Wood), 20);
    EXPECT_EQ(hero.Exp, 5);
    EXPECT_EQ(hero.killedTrees, 2);
}

TEST_F(Combat, ATreeSwitchedOffBeforeItsPayoutPaysNothing) {
    tree.curHp = 1;
    tree.BeginVisit([] {});
    Draws(50, 0.5f, 99, 1, 1);
    tree.GetDamage();
    ASSERT_TRUE(tree.isDead);
    // Switched off within the half second between death and payout, which must cancel the wood and
    // the count alike.
    tree.node.SetActive(false);
    rig.game->Advance(2);
    EXPECT_EQ(hero.currency(Character::Currency::Wood), 0);
    EXPECT_EQ(hero.killedTrees, 1);
}

TEST_F(Combat, TheTreesLevelRaisesItsDefencesAndPayout) {
    struct Case {
        int level, hpDraw, evasionArmourGain, resistanceGain;
    };
    // Evasion and armour gain half the level, rounded down, so level 7 gives 3. Resistance gains
    // 10 a level, and the health draw is multiplied by the level: 20 * 7 = 140 on top of the
    // default.
    for (Case c : {Case{1, 10, 0, 10}, Case{7, 20, 3, 70}, Case{8, 15, 4, 80}}) {
        rig.random.Int(c.hpDraw);
        tree.Init(c.level, Location::Winter);
        const auto& w = rig.game->run->locations.GetLocationData(Location::Winter);
        EXPECT_EQ(tree.maxHp, w.defaultHp + c.hpDraw * c.level);
        EXPECT_EQ(tree.curHp, tree.maxHp);
        EXPECT_EQ(tree.evasion, w.defaultEvasion + c.evasionArmourGain);
        EXPECT_EQ(tree.armor, w.defaultArmor + c.evasionArmourGain);
        EXPECT_EQ(tree.resistance, w.defaultResistance + c.resistanceGain);
        EXPECT_EQ(tree.dodge, w.defaultDodge);
        EXPECT_EQ(tree.woodReward, w.defaultWood + 5 * c.level);
        EXPECT_EQ(tree.expReward, w.defaultExp + 2 * c.level);
    }
}

TEST_F(Combat, WoodBonusIsAddedAndTheTotalCappedAt3500) {
    hero.finalStats[Index(C::WoodBonus)] = 10;
    // The bonus is a percentage with the fraction dropped: 105 pays 115 from 115.5, and 3181 pays
    // 3499 from 3499.1. 3182 comes to 3500.2 and is the first to reach the cap.
    for (auto [reward, paid] : {std::pair{3400, 3500}, {105, 115}, {3182, 3500}, {3181, 3499}}) {
        hero.currencies[2] = 0;
        tree.woodReward = reward;
        tree.expReward = 0;
        tree.DropLoot();
        EXPECT_EQ(hero.currency(Character::Currency::Wood), paid) << reward;
        // DropLoot writes the paid sum back into woodReward, so the reward has to be set again
        // before every call.
        EXPECT_EQ(tree.woodReward, paid);
    }
}

TEST_F(Combat, AttackSpeedShortensTheCooldownAndSpeedsTheSwing) {
    Player& player = *rig.game->run->player;
    // Each point of speed takes 0.002 s off the cooldown and adds 0.002 to the animation rate: 100
    // gives 0.5 s and 1.2. At 500 both stop at their limits, 0.35 s and 1.35.
    for (auto [speed, cooldown, animation] : {std::tuple{0, 0.7f, 1.f}, {100, 0.5f, 1.2f}, {500, 0.35f, 1.35f}}) {
        hero.finalStats[Index(C::Attack_speed)] = speed;
        player.ResetAttackCooldown();
        // The animator's count runs on from row to row, so swings are measured from here.
        int swings = player.animator.plays("Attack");
        player.SendDamageCurrentTree();
        EXPECT_FLOAT_EQ(player.attackSpeed, cooldown);
        EXPECT_FLOAT_EQ(player.animator.GetFloat("attackspeed"), animation);
        player.SendDamageCurrentTree();  // still cooling down: held, not swung
        EXPECT_EQ(player.animator.plays("Attack"), swings + 1);
        rig.game->Advance(cooldown - 0.05);
        EXPECT_TRUE(player.attackIsCooldown) << speed;
        EXPECT_EQ(player.animator.plays("Attack"), swings + 1) << speed;
        rig.game->Advance(0.1);
        // The cooldown ended and the held tap swung at once.
        EXPECT_EQ(player.animator.plays("Attack"), swings + 2) << speed;
        // The held tap's swing started a cooldown of its own, which must run out before the next
        // row begins.
        rig.game->Advance(cooldown);
        EXPECT_FALSE(player.attackIsCooldown) << speed;
    }
}

}  // namespace
}  // namespace fw
