#include "encounters/EncounterFixture.h"

namespace fw {
namespace {

using test::EncounterGame;
using Cat = RewardCategory;

// The shipped tables: categories at 44, 74, 86, 99; tiers at 39, 69, 86, 95, 98, 99; wood, energy
// and gems at 59, 89, 99; the first resource (Amber Resin) at 19; experience 10, 15, 25, ... percent.
TEST_F(EncounterGame, RewardRollsPickTheFirstThresholdAtOrAboveTheRollInTheirOrder) {
    const struct {
        int a, b, c;
        Cat category;
        int tier;
        std::string count;
    } cases[] = {
        {0, 0, 0, Cat::Currency, 0, "300"},     // 0 picks each first entry
        {44, 39, 59, Cat::Currency, 0, "300"},  // a threshold equal to the roll still picks its entry
        {45, 40, 60, Cat::Resources, 1, "5"},   // one above moves on: Rune Dust of tier 1
        {99, 99, -1, Cat::Exp, 5, "75 %"},      // 99 picks the last entries; experience draws no third roll
        {75, 70, 0, Cat::Item, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        rig.random.Int(c.a).Int(c.b);
        if (c.c >= 0) rig.random.Int(c.c);
        RewardData r = e.rewards.GetRandomReward();
        EXPECT_EQ(r.rewardCategory, c.category);
        EXPECT_EQ(r.tierRewardId, c.tier);
        EXPECT_EQ(r.countText(), c.count);
        if (c.category == Cat::Item) {
            ASSERT_TRUE(r.item);
            EXPECT_EQ(r.item->tier, 2);
            EXPECT_EQ(r.item->type, Item::Type::Helmet);  // the third draw, 0, is the type
        }
        rig.random.Clear();
    }
}

TEST_F(EncounterGame, ACategoryWithNoQualifyingEntrySetsNothingAndPercentExperienceScalesWithTheLevel) {
    ChestRewardsData d = e.rewards.data();
    d.rewardCurrencies[2].rewardChance = 90;  // the table no longer reaches 99: a roll of 95 finds no row
    ChestRewardTable tables(d, game.sprites, game.dataResources, game.dataItemCreator, rig.random);
    rig.random.Int(0).Int(0).Int(95);
    RewardData none = tables.GetRandomReward();
    EXPECT_EQ(none.currencyCount, 0);
    EXPECT_EQ(none.icon(), kNoSprite);
    const int before = wood();
    ChestRewardTable::Pay(none, hero, bag);
    EXPECT_EQ(wood(), before);

    rig.random.Int(99).Int(60);  // experience of tier 1: 15 %
    RewardData exp = e.rewards.GetRandomReward();
    EXPECT_EQ(exp.countText(), "15 %");
    const int need = hero.ExpRequire();
    ChestRewardTable::Pay(exp, hero, bag);
    EXPECT_EQ(hero.Exp, need * 15 / 100);
}

struct Chests : EncounterGame {
    ChestWindow& w = *e.chestWindow;
    void SetUp() override {
        EncounterGame::SetUp();
        e.chest.OnPlayerAchieved(Pass());
    }
    void OpenCurrency(int chest) {
        Reward(0, 0, 0);  // 300 wood
        w.OnOpenChestClicked(chest);
    }
};

TEST_F(Chests, ThreeChestsCostNothingThenOneGemEachAndTheFirstOpensWithoutGems) {
    ASSERT_TRUE(w.shown());
    SetGems(2);
    for (int i = 0; i < 3; ++i) OpenCurrency(i);
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(wood(), 900);
    EXPECT_EQ(rig.random.remaining(), 0u);

    w.OnCloseClicked();
    EXPECT_EQ(passes, 1);
    e.chest.OnPlayerAchieved(Pass());
    OpenCurrency(0);
    const int shownBefore = game.notEnoughShown;
    w.OnOpenChestClicked(1);  // no gem: refused before any roll
    EXPECT_FALSE(e.chest.chestOpened[1]);
    EXPECT_EQ(game.notEnoughShown, shownBefore + 1);
    EXPECT_EQ(rig.log.lines.back(), "Не хватает гемов");
    EXPECT_TRUE(w.buttonsBuy[1]->activeSelf());
    EXPECT_FALSE(w.buttonsBuy[0]->activeSelf());
}

TEST_F(Chests, AnOpenChestTappedAgainTakesNothingAndAPaidItemWaitsForRoomInTheBag) {
    SetGems(5);
    OpenCurrency(0);
    w.OnOpenChestClicked(0);
    EXPECT_EQ(gems(), 5);
    EXPECT_EQ(wood(), 300);
    EXPECT_EQ(e.chest.tryCount, 1);

    FillBag();
    const int full = game.inventoryFullShown;
    Reward(75, 0, 3);  // an item, tier 0, a glove
    w.OnOpenChestClicked(1);
    EXPECT_EQ(gems(), 5) << "refused before the gem is taken";
    EXPECT_EQ(game.inventoryFullShown, full + 1);
    EXPECT_FALSE(e.chest.chestOpened[1]);
    bag.RemoveItem(bag.items.front());
    w.OnOpenChestClicked(2);  // the same item, not a new roll: nothing is scripted
    EXPECT_EQ(gems(), 4);
    EXPECT_EQ(bag.items.back()->type, Item::Type::Gloves);
    EXPECT_EQ(bag.FreeSlotsCount(), 0);
}

struct Wheel : EncounterGame {
    FortuneWindow& w = *e.fortuneWindow;
    void Open() {
        for (int k = 0; k < 6; ++k) Reward(0, 0, 0);
        e.fortune.OnPlayerAchieved(Pass());
    }
};

TEST_F(Wheel, TheFinalAngleWithTheHalfSectorOffsetPicksTheSector) {
    const struct {
        float angle;
        int sector;
    } cases[] = {{29, 0}, {31, 1}, {359, 0}, {90, 2}, {329, 5}, {331, 0}, {270, 5}, {300, 5}};
    for (const auto& c : cases) EXPECT_EQ(FortuneWindow::SectorAt(c.angle), c.sector) << c.angle;
}

TEST_F(Wheel, ASpinSlowsInStepsIgnoresButtonsAndPaysTheSectorUnderThePointer) {
    Open();
    ASSERT_EQ(rig.random.remaining(), 0u);
    SetGems(1);
    w.SetAngle(0);
    rig.random.Int(500);
    w.OnRotateFreeClicked();
    EXPECT_TRUE(e.fortune.isRotating);
    EXPECT_NEAR(e.fortune.speed, 490, 1e-3) << "the first step runs in the frame of the click";
    game.Advance(Game::kFrame);
    EXPECT_NEAR(e.fortune.speed, 480, 1e-3);

    w.OnRotateByGemsClicked();  // ignored during a spin
    w.OnCloseClicked();
    EXPECT_EQ(gems(), 1);
    EXPECT_TRUE(w.shown());
    EXPECT_EQ(passes, 0);

    for (int i = 0; i < 60 * 60 && e.fortune.isRotating; ++i) {
        game.Advance(Game::kFrame);
        if (e.fortune.isRotating && e.fortune.speed <= 12 && e.fortune.speed > 0) {
            EXPECT_FLOAT_EQ(e.fortune.speedDown, 0.15f);
        }
    }
    ASSERT_FALSE(e.fortune.isRotating);
    EXPECT_EQ(e.fortune.lastWinner, FortuneWindow::SectorAt(w.angle()));
    EXPECT_EQ(wood(), 300);
    EXPECT_FALSE(w.buttonFreeRotate->activeSelf());
    EXPECT_TRUE(w.buttonGemsRotate->activeSelf());
    w.OnCloseClicked();
    EXPECT_EQ(passes, 1);
}

TEST_F(Wheel, AnItemSectorThatWinsTwicePaysTwoItemsOfItsTierAndType) {
    for (int k = 0; k < 5; ++k) Reward(0, 0, 0);
    Reward(75, 70, 6);  // the last sector: a tier-2 shield (its bonuses come from the seeded draws)
    e.fortune.OnPlayerAchieved(Pass());
    w.ClaimReward(5);
    w.ClaimReward(5);
    ASSERT_EQ(bag.itemsCount(), 2);
    EXPECT_NE(bag.items[0], bag.items[1]);
    for (const auto& item : bag.items) {
        EXPECT_EQ(item->type, Item::Type::Shield);
        EXPECT_EQ(item->tier, 2);
    }
}

// The stopped wheel names what it paid beside its icon, in words for a currency, a resource or
// experience and by name for an item; a new spin takes the banner down until it stops again.
TEST_F(Wheel, TheStoppedWheelNamesItsPrizeInABanner) {
    Reward(0, 0, 0);            // 300 wood
    Reward(0, 0, 95);           // 1 gem
    Reward(0, 0, 70);           // 3 energy
    Reward(50, 0, 60);          // 3 Rune Dust
    rig.random.Int(90).Int(0);  // 10 % of the level's experience
    Reward(80, 0, 6);           // a shield, last: its bonuses come from the seeded draws
    e.fortune.OnPlayerAchieved(Pass());
    w.OpenWindow();
    EXPECT_FALSE(w.prize->activeSelf()) << "nothing won yet";
    const char* const expected[] = {"+300 wood", "+1 gems", "+3 energy", "+3 Rune Dust", "+10 % experience"};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        w.ClaimReward(k);
        EXPECT_TRUE(w.prize->activeSelf());
        EXPECT_FALSE(w.widgets["SpinIcon"].activeSelf()) << "the banner stands where the spin icon was";
        EXPECT_EQ(w.widgets["PrizeIcon"].image().sprite, e.fortune.lastPrize.icon());
        EXPECT_NE(e.fortune.lastPrize.icon(), kNoSprite);
        if (k < 5) {
            EXPECT_EQ(w.prizeText->text(), expected[k]);
        }
    }
    ASSERT_EQ(bag.itemsCount(), 1);
    EXPECT_EQ(w.prizeText->text(), bag.items[0]->name());

    rig.random.Int(500);
    w.OnRotateFreeClicked();
    EXPECT_FALSE(w.prize->activeSelf());
    EXPECT_TRUE(w.widgets["SpinIcon"].activeSelf());
}

TEST_F(Wheel, APaidSpinWithAnItemOnTheWheelAndAFullBagIsRefusedBeforeTheGem) {
    for (int k = 0; k < 5; ++k) Reward(0, 0, 0);
    Reward(75, 0, 1);
    e.fortune.OnPlayerAchieved(Pass());
    FillBag();
    SetGems(1);
    w.OnRotateByGemsClicked();
    EXPECT_FALSE(e.fortune.isRotating);
    EXPECT_EQ(gems(), 1);
    EXPECT_TRUE(w.buttonGemsRotate->activeSelf());
    SetGems(0);
    bag.RemoveItem(bag.items.front());
    w.OnRotateByGemsClicked();
    EXPECT_EQ(rig.log.lines.back(), "Недостаточно кристаллов");
    EXPECT_TRUE(w.buttonGemsRotate->activeSelf());
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

using test::EncounterGame;

// A free chest and a free spin whose reward may be an item are treated as the paid ones: with the
// bag full the notice shows before anything is rolled or spent, and the chest or wheel stays there,
// still free, for when the player has made room (or is left by the red cross).
TEST_F(EncounterGame, AFreeChestOrSpinWithAFullBagShowsTheNoticeAndStaysFree) {
    FillBag();
    const int full = game.inventoryFullShown;

    e.chest.OnPlayerAchieved(Pass());
    ChestWindow& chest = *e.chestWindow;
    Reward(75, 0, 3);  // the free chest's roll: an item
    chest.OnOpenChestClicked(0);
    EXPECT_EQ(game.inventoryFullShown, full + 1);
    EXPECT_FALSE(e.chest.chestOpened[0]);
    EXPECT_EQ(e.chest.tryCount, 0) << "the free chest is still the free one";
    EXPECT_TRUE(chest.buttonsOpen[0]->activeSelf());
    bag.RemoveItem(bag.items.front());
    chest.OnOpenChestClicked(1);  // the held roll, still free
    EXPECT_EQ(bag.items.back()->type, Item::Type::Gloves);
    EXPECT_EQ(gems(), 0);
    chest.OnCloseClicked();

    FillBag();
    for (int k = 0; k < 5; ++k) Reward(0, 0, 0);
    Reward(75, 0, 1);  // one item sector
    e.fortune.OnPlayerAchieved(Pass());
    FortuneWindow& wheel = *e.fortuneWindow;
    wheel.OnRotateFreeClicked();
    EXPECT_FALSE(e.fortune.isRotating);
    EXPECT_EQ(game.inventoryFullShown, full + 2);
    EXPECT_TRUE(wheel.buttonFreeRotate->activeSelf()) << "the free spin is still offered";
    bag.RemoveItem(bag.items.front());
    rig.random.Int(900);
    wheel.OnRotateFreeClicked();
    EXPECT_TRUE(e.fortune.isRotating);
    EXPECT_FALSE(wheel.buttonFreeRotate->activeSelf());
}

// Nothing of a passed chest or wheel can be had: a late tap opens no chest and turns no wheel.
TEST_F(EncounterGame, APassedChestOrWheelGivesNothing) {
    e.chest.OnPlayerAchieved(Pass());
    ASSERT_TRUE(game.Click("Canvas/ChestWindow/Board/Close"));
    EXPECT_FALSE(e.chestWindow->shown());
    e.chestWindow->OnOpenChestClicked(0);
    EXPECT_EQ(e.chest.tryCount, 0);
    for (int k = 0; k < 6; ++k) Reward(0, 0, 0);
    e.fortune.OnPlayerAchieved(Pass());
    ASSERT_TRUE(game.Click("Canvas/FortuneWindow/Board/Close"));
    e.fortuneWindow->OnRotateFreeClicked();
    EXPECT_FALSE(e.fortune.isRotating);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(e.roadWindowsShown(), 0);
}

}  // namespace
}  // namespace fw
