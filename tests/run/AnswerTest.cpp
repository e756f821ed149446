// What the player sees and hears answer a tap, a blow, a fall and an empty energy bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/Resting.h"
#include "support/GameFixture.h"

namespace fw {
namespace {

using Cur = Character::Currency;
using C = Characteristic;

// A started game whose first trees stand at x = 5, 8, 12, 14 and 25; the hero reaches the first
// one 3.125 s after the start.
struct Answer : ::testing::Test {
    test::GameRig rig;
    Game& game = *rig.game;
    Player& player = *game.run->player;
    RunEffects& effects = *game.run->effects;
    Character& hero = game.character;
    Node& cooldown = *game.scene.Find("Canvas/HUD/AttackButton/Cooldown");

    void SetUp() override {
        for (float offset : {5.f, 3.f, 4.f, 2.f, 11.f}) rig.random.Float(50).Float(offset).Int(15);
        game.Start();
    }
    void Tap() { ASSERT_TRUE(game.Click("Canvas/HUD/AttackButton")); }
    void Arrive() {
        game.Advance(3.2);
        ASSERT_NE(player.enemyTree, nullptr);
    }
    // The draws of one blow: the cutting sound, then dodge, evasion, block, armour and critical.
    void Blow(bool dodged, bool critical = false) {
        rig.random.Int(1);
        if (dodged) {
            rig.random.Int(0);
            return;
        }
        rig.random.Int(99).Float(1).Int(99).Float(1).Float(critical ? 0 : 1);
    }
    const RunEffects::Float* LiveNumber() const {
        for (const auto& f : effects.numbers())
            if (f.live) return &f;
        return nullptr;
    }
    int Heard(const std::string& clip) const {
        return static_cast<int>(std::count(rig.sound.played.begin(), rig.sound.played.end(), clip));
    }
    int HeardCuts() const {
        return static_cast<int>(
            std::count_if(rig.sound.played.begin(), rig.sound.played.end(),
                          [](const std::string& s) { return s.rfind("cut_summer_", 0) == 0; }));
    }
};

TEST_F(Answer, TheAttackButtonDrainsOverTheCooldown) {
    for (auto [speed, length] : {std::pair{0, 0.7}, std::pair{175, 0.35}}) {
        SCOPED_TRACE(speed);
        hero.finalStats[Index(C::Attack_speed)] = speed;
        Tap();
        game.heroHud->Update(0);
        EXPECT_TRUE(cooldown.activeSelf());
        EXPECT_FLOAT_EQ(cooldown.image().fill, 1);
        game.Advance(length / 2);
        EXPECT_NEAR(cooldown.image().fill, 0.5, 0.05);
        game.Advance(length / 2 + Game::kFrame);
        EXPECT_FALSE(cooldown.activeSelf());
        EXPECT_EQ(cooldown.image().fill, 0);
    }
}

TEST_F(Answer, ATapDuringTheCooldownIsHeldWithTheRimLitAndSwingsOnceWhenItEnds) {
    Node& rim = *game.scene.Find("Canvas/HUD/AttackButton/HeldRim");
    Tap();  // t = 0, cooldown 0.7 s
    game.heroHud->Update(0);
    EXPECT_FALSE(rim.activeSelf());
    game.Advance(0.1);
    Tap();  // early in the cooldown: held all the same, and seen to be held
    Tap();  // still one held tap, not two
    EXPECT_TRUE(player.tapHeld());
    game.heroHud->Update(0);
    EXPECT_TRUE(rim.activeSelf());
    EXPECT_EQ(player.swings, 1);
    game.Advance(0.65);  // the cooldown ended at 0.7
    EXPECT_EQ(player.swings, 2);
    EXPECT_FALSE(player.tapHeld());
    game.heroHud->Update(0);
    EXPECT_FALSE(rim.activeSelf());
    EXPECT_TRUE(player.attackIsCooldown);
    game.Advance(1.5);
    EXPECT_EQ(player.swings, 2);
    EXPECT_FALSE(player.attackIsCooldown);
}

TEST_F(Answer, ASwingStartedJustBeforeArrivingLandsOnTheTreeReached) {
    game.Advance(3.0);  // 0.125 s short of the tree; the swing's hit would come after arriving
    Tap();
    EXPECT_EQ(HeardCuts(), 0);
    game.Advance(0.6);
    EXPECT_NE(player.enemyTree, nullptr);
    EXPECT_EQ(HeardCuts(), 1);  // the blow was struck at the tree
    EXPECT_EQ(player.swings, 1);
    game.Advance(0.5);
    EXPECT_FALSE(player.attackIsCooldown);
}

TEST_F(Answer, ADodgeShowsNoChipsAndNoNumberWhileABlowShowsItsDamage) {
    Arrive();
    Node& chips = *game.scene.Find("World/Hero/TreeHit");
    const struct {
        bool dodged, critical;
        bool chipsShown;
        const char* number;  // null: none
        float size;
    } cases[] = {
        {true, false, false, nullptr, 0},
        {false, false, true, "10", 46},
        {false, true, true, "13", 64},  // Attack 10 and half again of Crit_strength 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number ? c.number : "dodge");
        game.Advance(1.5);  // every earlier effect is over
        Blow(c.dodged, c.critical);
        Tap();
        game.Advance(0.3);  // past the hit moment
        EXPECT_EQ(chips.alpha > 0, c.chipsShown);
        const RunEffects::Float* n = LiveNumber();
        ASSERT_EQ(n != nullptr, c.number != nullptr);
        if (!n) continue;
        EXPECT_EQ(n->node->label().text(), c.number);
        EXPECT_EQ(n->node->label().size(), c.size);
    }
}

// A software screen makes a picture's turned copies ahead for the whole degrees it says it turns
// through: a blow's shake and its chips never reach one outside them, at any frame pace, and
// reach both ends (no copies are made that no blow asks for).
TEST_F(Answer, ABlowsShakeAndChipsTurnOnlyThroughTheDegreesTheySayAhead) {
    Arrive();
    Node& tree = player.enemyTree->node;
    Node& chips = *game.scene.Find("World/Hero/TreeHit");
    ASSERT_LT(tree.turnsFrom, tree.turnsTo);
    ASSERT_LT(chips.turnsFrom, chips.turnsTo);
    int treeLeast = 0, treeMost = 0, chipsLeast = 90, chipsMost = -90;
    for (const float dt : {Game::kFrame, 1.f / 30, 1.f / 144, 1.f / 47}) {
        SCOPED_TRACE(1 / dt);
        game.Advance(1.5);  // every earlier effect is over
        Blow(false);
        Tap();
        for (float t = 0; t < 1.2f; t += dt) {
            game.Frame(dt);
            const int shake = static_cast<int>(std::lround(tree.rotation));
            EXPECT_GE(shake, tree.turnsFrom);
            EXPECT_LE(shake, tree.turnsTo);
            treeLeast = std::min(treeLeast, shake), treeMost = std::max(treeMost, shake);
            if (chips.alpha <= 0) continue;
            const int spin = static_cast<int>(std::lround(chips.rotation));
            EXPECT_GE(spin, chips.turnsFrom);
            EXPECT_LE(spin, chips.turnsTo);
            chipsLeast = std::min(chipsLeast, spin), chipsMost = std::max(chipsMost, spin);
        }
    }
    // A frame lands on the very end of a motion only by chance: a degree's slack each end.
    EXPECT_LE(treeLeast, tree.turnsFrom + 1);
    EXPECT_GE(treeMost, tree.turnsTo - 1);
    EXPECT_LE(chipsLeast, chips.turnsFrom + 1);
    EXPECT_GE(chipsMost, chips.turnsTo - 1);
}

// A window draws less often while only slow loops play. A fall's rewards, logs and stump move on
// with no clip of their own (the hero rests, out of energy), so they must keep the scene busy.
TEST_F(Answer, WhatAFallLeavesKeepsTheSceneBusyWhileTheHeroRests) {
    hero.currencies[0] = 1;
    Arrive();
    player.enemyTree->curHp = 0;
    player.enemyTree->CheckDead();
    game.Advance(1.8);  // paid out at 0.5 s, the counter's bumps over; the hero waits at the stump
    ASSERT_TRUE(player.waitingForEnergy());
    EXPECT_FALSE(OnlySlowLoops(game.scene, 1.0f));
    game.Advance(3);
    EXPECT_TRUE(OnlySlowLoops(game.scene, 1.0f));
}

TEST_F(Answer, AFallShowsTheWoodPaidAndItsLogsReachTheCounter) {
    hero.finalStats[Index(C::WoodBonus)] = 50;
    Arrive();
    Tree& tree = *player.enemyTree;
    tree.curHp = 0;
    tree.CheckDead();
    game.Advance(0.2);
    Node& fallen = *game.scene.Find("World/Effects/Fallen0");
    EXPECT_TRUE(fallen.activeSelf());
    EXPECT_LT(fallen.stretchY, 1);
    EXPECT_EQ(tree.node.alpha, 0);  // the effect draws the fall in its place
    game.Advance(0.4);              // paid out at 0.5 s

    ASSERT_EQ(hero.currency(Cur::Wood), 22);  // 15 and half again, truncated
    std::vector<std::string> shown;
    for (const auto& r : effects.rewards())
        if (r.live) shown.push_back(r.node->label().text());
    EXPECT_EQ(shown, (std::vector<std::string>{"+22", "+52"}));

    Node& woodValue = *game.scene.Find("Canvas/HUD/CurrencyBar/Wood/Value");
    float biggest = 1;
    for (int i = 0; i < 90; ++i) {
        game.Advance(Game::kFrame);
        biggest = std::max(biggest, woodValue.scale);
    }
    EXPECT_EQ(effects.logsArrived(), 3);
    EXPECT_EQ(Heard("logs_arrive"), 3);
    EXPECT_GT(biggest, 1.2f);
    EXPECT_EQ(woodValue.scale, 1);
    game.Advance(3);
    EXPECT_FALSE(fallen.activeSelf());
    EXPECT_FALSE(game.scene.Find("World/Effects/Stump0")->activeSelf());
}

// Late in the game a blow and a felled tree's wood run to millions: written as the player's
// language groups digits, the same as the counters they rise toward.
TEST_F(Answer, BigBlowsAndRewardsAreGroupedAsTheLanguageWritesThem) {
    Arrive();
    Tree& tree = *player.enemyTree;
    tree.woodReward = 20'000;
    tree.expReward = 999;
    const struct {
        const char* language;
        const char* blow;
        const char* wood;
    } rows[] = {
        {"en", "1,234,567", "+20,000"},
        {"de", "1.234.567", "+20.000"},
        {"fr", "1\u202F234\u202F567", "+20\u202F000"},
        {"ja", "1,234,567", "+20,000"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.language);
        game.scene.language = r.language;
        effects.ShowBlow(4, 1'234'567, tree.node.position());
        ASSERT_NE(LiveNumber(), nullptr);
        EXPECT_EQ(LiveNumber()->node->label().text(), r.blow);
        effects.OnPaid(tree);
        std::vector<std::string> shown;
        for (const auto& f : effects.rewards())
            if (f.live && f.age <= 0) shown.push_back(f.node->label().text());
        EXPECT_NE(std::find(shown.begin(), shown.end(), r.wood), shown.end());
        EXPECT_NE(std::find(shown.begin(), shown.end(), "+999"), shown.end()) << "below 10 000 a number stays whole";
    }
}

TEST_F(Answer, ALevelUpIsHeardOnceEvenWhenItClimbsTwoLevels) {
    hero.AddExp(hero.ExpRequire() + Params::GetExpOnNextLevel(2) + 1, false, true);
    ASSERT_EQ(hero.Level, 3);
    EXPECT_EQ(Heard("main_2"), 1);
    game.Advance(Game::kFrame);
    EXPECT_EQ(game.scene.Find("Canvas/HUD/Hero/LevelBadge/Value")->label().text(), "3");
}

TEST_F(Answer, AtNoEnergyTheHeroRestsAndTheHintSaysWhy) {
    hero.currencies[0] = 1;
    Node& hint = *game.scene.Find("Canvas/HUD/HintNoEnergy");
    Arrive();
    EXPECT_TRUE(game.scene.Find("Canvas/Effects/EnergyCost0")->activeSelf());  // the arrival's cost
    EXPECT_FALSE(hint.activeSelf());
    player.enemyTree->curHp = 0;
    player.enemyTree->CheckDead();
    game.Advance(1);
    ASSERT_TRUE(player.waitingForEnergy());
    EXPECT_TRUE(hint.activeSelf());
    // It names the time to the next point, as the countdown under the energy value shows it.
    const std::string& countdown =
        game.scene.Find("Canvas/HUD/CurrencyBar/Energy/TimeToEnergy")->label().text();
    EXPECT_EQ(hint.label().text(), "Resting: next energy in " + countdown);
    EXPECT_EQ(game.sprites.Name(player.node.image().sprite), "hero_wait");
    EXPECT_TRUE(game.scene.Find("World/Hero/Resting")->activeSelf());
    hero.AddCurrency(Cur::Energy, 1, false);
    game.Advance(Game::kFrame);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_NE(game.sprites.Name(player.node.image().sprite), "hero_wait");
}

TEST_F(Answer, TheFirstFrameShowsTheHeroUnderTheSkyOfTheFramesAfterIt) {
    // Start() has run and no frame yet.
    const Vec2 heroOnScreen = game.camera.WorldToScreen(player.node.position());
    EXPECT_GT(heroOnScreen.x, 0);
    EXPECT_LT(heroOnScreen.x, game.camera.viewport.x);
    Node& sky = *game.scene.Find("World/BackgroundSummer/Sky");
    EXPECT_TRUE(sky.activeInHierarchy());
    const float skyBefore = sky.position().x - game.camera.position.x;
    game.Advance(2);
    EXPECT_FLOAT_EQ(sky.position().x - game.camera.position.x, skyBefore);  // the sky stays put
}

}  // namespace
}  // namespace fw
