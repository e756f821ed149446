/*
 * Plays visits to the blacksmith, enchanter, shop and Midas, and uses the energy window, by
 * calling window handlers or clicking scene paths as a player would. A visit opens with
 * OnPlayerAchieved, which receives the callback from Pass; leaving the visit runs that callback,
 * and the counter passes shows how often. In between, the tests compare the hero's currencies, the
 * bag and the buttons before and after an action. Random results are scripted just before the call
 * that draws them. Later tests cover window labels, video offers and what a change of location
 * does to an open visit.
 */
#include "encounters/EncounterFixture.h"

namespace fw {
namespace {

using test::EncounterGame;
using T = Item::Type;

// Opens a blacksmith visit before the test body runs. The references can be bound here because the
// base class, which owns the game, is constructed first.
struct Smith : EncounterGame {
    Blacksmith& npc = e.blacksmith;
    BlacksmithWindow& w = *e.blacksmithWindow;
    // The base step comes first: it starts the game, and the visit is opened in that running game.
    void SetUp() override {
        EncounterGame::SetUp();
        npc.OnPlayerAchieved(Pass());
    }
};

// Moves items from the bag into the merge slots until they are full, merges them for wood and then
// starts again with another type.
TEST_F(Smith, TheFirstItemSetsTypeAndTierUntilTheSlotsEmptyAndThreeTier4RingsMakeATier5Ring) {
    ItemPtr a = InBag(4, T::Ring), b = InBag(4, T::Ring), c = InBag(4, T::Ring);
    ItemPtr otherTier = InBag(3, T::Ring), otherType = InBag(4, T::Boots), top = InBag(5, T::Boots);
    // The slots are still empty here, so no required type or tier is set yet and the refusal comes
    // from the item's own tier.
    EXPECT_FALSE(w.AddItem(top)) << "tier 5 is as far as a merge goes";
    EXPECT_TRUE(w.AddItem(a));
    // One candidate differs from the first ring in tier alone, the next in type alone, so the two
    // checks are tested apart.
    EXPECT_FALSE(w.AddItem(otherTier));
    EXPECT_FALSE(w.AddItem(otherType));
    EXPECT_TRUE(w.AddItem(b));
    EXPECT_TRUE(w.AddItem(c));
    // This ring matches in both type and tier, which leaves the number of filled slots as the
    // reason to refuse it.
    EXPECT_FALSE(w.AddItem(InBag(4, T::Ring))) << "a fourth item";
    EXPECT_FALSE(bag.Contains(*a));

    // Exactly the price of one merge, so the balance must end at 0.
    SetWood(5000);
    w.OnMergeItemsWoodClicked();
    EXPECT_EQ(wood(), 0);
    EXPECT_TRUE(npc.itemsToMerge.empty());
    // The result is appended to the bag, behind the fourth ring and the other refused items, so it
    // is read from the back.
    const ItemPtr made = bag.items.back();
    EXPECT_EQ(made->type, T::Ring);
    EXPECT_EQ(made->tier, 5);
    EXPECT_TRUE(w.mergeResultIcon->activeSelf());
    // The result icon goes away with time, not with a click: it is still shown right after the
    // merge and hidden once 1.6 seconds have run.
    game.Advance(1.6);
    EXPECT_FALSE(w.mergeResultIcon->activeSelf());

    // These are the tier 4 boots refused earlier; the merge cleared the requirement that the first
    // ring had set.
    EXPECT_TRUE(w.AddItem(otherType)) << "emptied slots take any type and tier again";
    EXPECT_EQ(npc.requireType, T::Boots);
}

TEST_F(Smith, TakingTheMiddleItemBackClosesUpAndWoodShortOrTwoItemsTakeNothing) {
    ItemPtr a = InBag(0, T::Helmet), b = InBag(0, T::Helmet), c = InBag(0, T::Helmet);
    for (const auto& i : {a, b, c}) w.AddItem(i);
    // One below the price: the merge must leave both the wood and the three items untouched.
    SetWood(4999);
    w.OnMergeItemsWoodClicked();
    EXPECT_EQ(wood(), 4999);
    EXPECT_EQ(npc.itemsToMerge.size(), 3u);
    // Slots count from 0, so Slot1 is the middle one. Item c moves up from index 2 to 1, which is
    // why the icon of slot 2 is hidden afterwards.
    game.Click("Canvas/BlacksmithWindow/Board/Slot1");  // a tap on a filled slot takes it back
    EXPECT_EQ(npc.itemsToMerge, (std::vector<ItemPtr>{a, c}));
    EXPECT_TRUE(bag.Contains(*b));
    EXPECT_FALSE(w.slotIcons[2]->activeSelf());
    // The wood now suffices, so the refusal can come from the missing third item alone.
    SetWood(5000);
    w.OnMergeItemsWoodClicked();
    EXPECT_EQ(wood(), 5000);
    // Calls the reward handler directly, without the button, to show that the count is checked
    // there too. The one item in the bag afterwards is b, taken back above.
    w.SuccessAds();  // a video's reward with two items waiting makes nothing from them
    EXPECT_EQ(npc.itemsToMerge.size(), 2u);
    EXPECT_EQ(bag.itemsCount(), 1);
}

// Follows the count of places through a full bag. An item in a merge slot still occupies a place,
// so it can come back even when nothing else fits.
TEST_F(Smith, WaitingItemsKeepTheirPlacesSoNothingIsLostAndTheSaveSeesThem) {
    ItemPtr a = InBag(1, T::Weapon), b = InBag(1, T::Weapon), c = InBag(1, T::Weapon);
    for (const auto& i : {a, b, c}) w.AddItem(i);
    FillBag();
    EXPECT_EQ(bag.FreeSlotsCount(), 0);
    EXPECT_FALSE(bag.AddItem(Item(0, T::Boots), true)) << "the three waiting items hold their places";
    // Twelve helmets in the bag and three waiting weapons make 15. The waiting items come last, in
    // slot order, so c is at the end.
    EXPECT_EQ(npc.ItemsForSave().size(), 15u);
    EXPECT_EQ(npc.ItemsForSave().back(), c);

    // No place is free for a new item, yet b fits, because it returns to the place held for it.
    w.RemoveItem(b);
    EXPECT_TRUE(bag.Contains(*b));
    SetWood(5000);
    w.AddItem(b);
    w.OnMergeItemsWoodClicked();
    EXPECT_EQ(bag.items.back()->tier, 2) << "the result fits";
    // The twelve helmets and the merged weapon. The merge gave up three held places and needed
    // one, so the result fits however full the bag was.
    EXPECT_EQ(bag.itemsCount(), 13);

    ItemPtr d = InBag(0, T::Chest);
    w.AddItem(d);
    FillBag();
    w.OnSkipNpcClicked();
    EXPECT_TRUE(bag.Contains(*d)) << "the skip returns it into its kept place";
    // With the item back in the bag no place may stay held, or the bag would be smaller for the
    // rest of the game.
    EXPECT_EQ(bag.slotsHeldOutside, 0);
}

// The red cross and the skip both end the visit: the items go back, the window goes, and nothing
// of the passed visit can be put in, taken out or merged afterwards.
TEST_F(Smith, EveryWayOutPassesOnceReturnsTheItemsAndLeavesNothingToTake) {
    // Runs the same visit twice with a different exit. The counter and the bag are reset first, so
    // that the totals below count from zero in both rounds.
    for (const bool byCross : {true, false}) {
        SCOPED_TRACE(byCross ? "the red cross" : "the skip");
        passes = 0;
        bag.items.clear();
        npc.OnPlayerAchieved(Pass());
        ItemPtr a = InBag(0, T::Gloves), b = InBag(0, T::Gloves), c = InBag(0, T::Gloves);
        for (const auto& i : {a, b, c}) w.AddItem(i);
        // A closed video uses up the offer for this visit, even though nothing was merged.
        w.ClosedAds();
        EXPECT_FALSE(w.buttonAds->activeSelf());
        w.CloseWithInventory();  // the bag beside it closed: hidden, the visit goes on
        // Reaching the same target again within a visit shows the window as it was: the used offer
        // and the three waiting items must survive.
        npc.OnPlayerAchieved(Pass());  // a tap on attack at the blacksmith
        EXPECT_TRUE(w.shown());
        EXPECT_FALSE(w.buttonAds->activeSelf()) << "still used in this visit";
        EXPECT_EQ(npc.itemsToMerge.size(), 3u);

        if (byCross)
            ASSERT_TRUE(game.Click("Canvas/BlacksmithWindow/Board/Close"));
        else
            ASSERT_TRUE(game.Click("Canvas/BlacksmithWindow/Board/Skip"));
        EXPECT_FALSE(w.shown()) << "gone in the same frame";
        // Repeats both exits after the visit has ended. The pass callback must not run again, or
        // the road would move on by more than one target.
        w.OnSkipNpcClicked();
        w.OnCloseClicked();
        EXPECT_EQ(passes, 1);
        EXPECT_EQ(bag.itemsCount(), 3);
        EXPECT_EQ(bag.slotsHeldOutside, 0);
        EXPECT_EQ(npc.OnTargetPassed.state(), VisitState::Passed);
        EXPECT_FALSE(w.AddItem(a)) << "nothing goes into a passed visit";
        EXPECT_TRUE(bag.Contains(*a));
        // The price is available, so a lack of wood cannot be what stops the merge.
        SetWood(5000);
        EXPECT_FALSE(npc.MergeItemsWood().first);
        EXPECT_EQ(wood(), 5000);

        // A visit after a pass is a new one and resets the video offer. Skipping it raises the
        // counter to 2 and leaves the blacksmith passed for the next round.
        npc.OnPlayerAchieved(Pass());
        EXPECT_TRUE(w.buttonAds->activeSelf()) << "a new visit offers the video again";
        w.OnSkipNpcClicked();
        EXPECT_EQ(passes, 2);
    }
}

// Opens an enchanter visit with a tier 2 weapon already chosen; item keeps hold of that weapon so
// tests can set its level directly.
struct Enchanting : EncounterGame {
    Enchanter& npc = e.enchanter;
    EnchanterWindow& w = *e.enchanterWindow;
    ItemPtr item;
    // The visit must be open before the item is chosen, since the window refuses an item when the
    // visit has passed.
    void SetUp() override {
        EncounterGame::SetUp();
        npc.OnPlayerAchieved(Pass());
        item = InBag(2, T::Weapon);
        w.AddItem(item);
    }
};

// The shipped chances: 95, 85, ... 16 for levels 0 to 9, then 10; a video adds 10, a gem 15.
TEST_F(Enchanting, TheChanceFollowsTheLevelAndBonusesAndCapsAt100) {
    // Level 0 with the video gives 95 + 10 = 105, capped at 100. Level 9 is the last one listed;
    // level 40 lies beyond the list and uses the fallback of 10, plus 10 for the video, making 20.
    const struct {
        int level;
        bool video;
        int chance;
    } cases[] = {{0, false, 95}, {0, true, 100},  {3, false, 65},
                 {9, false, 16}, {10, false, 10}, {40, true, 20}};
    for (const auto& c : cases) {
        item->attackEnchant = c.level;
        npc.currentBonusAds = c.video ? npc.bonusByAds : 0;
        EXPECT_EQ(npc.CurrentChance(), c.chance) << c.level;
    }
    // Clears the bonus left by the last case, so the label below shows one video bonus on level 0.
    // With no item chosen the label falls back to 0 %.
    npc.ResetBonuses();
    item->attackEnchant = 0;
    w.AdsSuccessCallback();
    EXPECT_EQ(w.text_Chance->text(), "100 %");
    w.RemoveItem();
    EXPECT_EQ(w.text_Chance->text(), "0 %");
}

TEST_F(Enchanting, ExactPricesLeaveNothingAChanceOfZeroWinsOnZeroAndTheVideoBonusEndsWithTheTry) {
    // Just enough for one try with wood and one with a gem: the two together use up the ten pieces
    // of resource 3, and the balances below must all reach 0.
    bag.resources[3] = 10;
    SetWood(1000);
    SetGems(1);
    // Sets the base chance to 0 both within and beyond the list and removes the gem bonus, so that
    // the video's 10 is the whole chance of the first try.
    npc.chanceOnLevels = {0};
    npc.chanceOverLevel = 0;
    npc.bonusByGems = 0;
    w.OnWatchAdsClicked();  // granted at once, with or without a video
    EXPECT_EQ(npc.currentBonusAds, 10);
    EXPECT_FALSE(w.buttonAds->activeSelf());
    // A try wins when the roll is not above the chance. 11 against 10 is the closest loss, and the
    // video bonus is gone after it even though the try failed.
    rig.random.Int(11);
    w.OnEnchantWoodClicked();  // 10 against 11: lost
    EXPECT_EQ(item->attackEnchant, 0);
    EXPECT_EQ(npc.currentBonusAds, 0);
    EXPECT_EQ(wood(), 0);
    // A roll equal to the chance wins, so even a chance of 0 succeeds on a roll of 0.
    rig.random.Int(0);
    w.OnEnchantGemsClicked();  // chance 0 still wins on a roll of 0
    EXPECT_EQ(item->attackEnchant, 1);
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(bag.ResourceCount(3), 0);

    const int shown = game.notEnoughShown;
    bag.resources[3] = 5;
    // The wood ran out in the first try, so this one is refused. The result -1 means that no try
    // took place, as distinct from a lost one, and no roll is scripted for it.
    EXPECT_EQ(npc.EnchantByWood(), -1);
    EXPECT_EQ(bag.ResourceCount(3), 5) << "nothing is taken when one price is short";
    EXPECT_EQ(game.notEnoughShown, shown + 1);
    EXPECT_FALSE(w.buttonAds->activeSelf()) << "until the skip";
    // The second skip meets a visit that has already passed and must not count again.
    w.OnSkipNpcClicked();
    w.OnSkipNpcClicked();
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(w.shown());
    EXPECT_FALSE(w.AddItem(item)) << "nothing is chosen in a passed visit";
    EXPECT_EQ(npc.EnchantByWood(), -1);
    npc.OnPlayerAchieved(Pass());
    EXPECT_TRUE(w.buttonAds->activeSelf()) << "a new visit offers the video again";
}

// Walks through the shop offers with either room or money missing, to show that a refusal costs
// nothing and keeps the offer.
TEST_F(EncounterGame, ThePremiumSetTheSwapAndTheTierItemCheckRoomAndPriceFirst) {
    ShopWindow& w = *e.shopWindow;
    e.shop.OnPlayerAchieved(Pass());
    // Exactly the price of the premium set, so a successful purchase leaves 0 gems.
    SetGems(7);
    FillBag();
    w.OnBuyPremiumClicked();
    EXPECT_EQ(gems(), 7) << "a full bag refuses before the gems";
    // The set contains one item, so a single free place is enough, and the bag is full again after
    // the purchase.
    bag.RemoveItem(bag.items.front());
    w.OnBuyPremiumClicked();
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(bag.items.back()->tier, 2);
    EXPECT_EQ((std::array<int, 4>{bag.resources[0], bag.resources[1], bag.resources[2], bag.resources[3]}),
              (std::array<int, 4>{15, 15, 15, 25}));
    EXPECT_FALSE(w.buttonPremium->activeSelf());

    // The premium set took the last gem, so the swap gives no wood and its button stays for later.
    w.OnSwapGemToWoodClicked();
    EXPECT_EQ(wood(), 0);
    EXPECT_TRUE(w.buttonSwap->activeSelf());
    // Makes room first, so that the refusal that follows is about wood and not about the bag; the
    // log line confirms which check answered.
    bag.RemoveItem(bag.items.front());
    w.OnBuyItemTier2Clicked();
    EXPECT_EQ(rig.log.lines.back(), "Недостаточно дерева для покупки!");
    SetWood(5000);
    w.OnBuyItemTier2Clicked();
    EXPECT_EQ(bag.items.back()->tier, 1);
    EXPECT_EQ(wood(), 0);

    // The visit has not passed yet, so this call must not bring back an offer that was already
    // bought.
    e.shop.OnPlayerAchieved(Pass());  // reopened within the visit: the offers as they were
    EXPECT_FALSE(w.buttonTier2->activeSelf());
    w.OnCloseClicked();
    EXPECT_FALSE(w.shown());
    w.OnSkipNpcClicked();  // after the visit: only the close sound
    EXPECT_EQ(passes, 1);
}

// Two shop visits in a row: each offers everything once, and nothing can be had after its pass,
// whether it was left by the skip or by the red cross.
TEST_F(EncounterGame, EachShopVisitOffersEverythingOnceAndNothingAfterItsPass) {
    ShopWindow& w = *e.shopWindow;
    for (const char* way : {"Skip", "Close"}) {
        SCOPED_TRACE(way);
        passes = 0;
        e.shop.OnPlayerAchieved(Pass());
        ASSERT_TRUE(w.shown());
        EXPECT_TRUE(w.buttonPremium->activeSelf() && w.buttonSwap->activeSelf() && w.buttonTier2->activeSelf());
        // Enough for two of everything: two premium sets and two swaps need 16 of the 20 gems. A
        // second purchase can therefore fail only through the limit of one a visit.
        SetGems(20);
        SetWood(20000);
        // Read inside the loop, because the second round starts with the items bought in the
        // first.
        const int items = bag.itemsCount();
        EXPECT_TRUE(e.shop.BuyPremium());
        EXPECT_FALSE(e.shop.BuyPremium()) << "once a visit";
        EXPECT_TRUE(e.shop.SwapGemToWood());
        EXPECT_FALSE(e.shop.SwapGemToWood());
        EXPECT_TRUE(e.shop.BuyItemTier2());
        EXPECT_FALSE(e.shop.BuyItemTier2());
        // 7 for the premium set and 1 for the swap leave 12; the item for wood takes no gems. The
        // premium set and that item add one entry each to the bag.
        EXPECT_EQ(gems(), 20 - 7 - 1);
        EXPECT_EQ(bag.itemsCount(), items + 2);
        ASSERT_TRUE(game.Click(std::string("Canvas/ShopWindow/Board/") + way));
        EXPECT_FALSE(w.shown());
        EXPECT_EQ(passes, 1);
        // Late taps after the pass (a stale window, a script) buy nothing and change no flag.
        w.OnBuyPremiumClicked();
        w.OnSwapGemToWoodClicked();
        w.OnBuyItemTier2Clicked();
        EXPECT_FALSE(e.shop.BuyPremium());
        EXPECT_EQ(gems(), 20 - 7 - 1);
        EXPECT_EQ(bag.itemsCount(), items + 2);
        // The used flags stay set after the pass. Opening the next visit clears them, which is why
        // the second round can buy again.
        EXPECT_TRUE(e.shop.usedPremium && e.shop.usedSwap && e.shop.usedTier2);
    }
}

// Uses the three Midas offers in different ways: the free one is taken, the gem one cannot be
// paid, and the video one is closed early.
TEST_F(EncounterGame, MidasGivesEachOfferOnceAVisitAndKeepsTheGemOfferWithoutAGem) {
    MidasWindow& w = *e.midasWindow;
    e.midas.OnPlayerAchieved(Pass());
    w.OnTakeWoodFreeClicked();
    EXPECT_EQ(wood(), e.midas.freeWood);
    EXPECT_FALSE(w.freeButton->activeSelf());
    // The hero has no gem here, so the offer is refused and must remain on show.
    w.OnTakeWoodGemsClicked();
    EXPECT_TRUE(w.gemButton->activeSelf());
    w.CloseAdsCallback();
    EXPECT_FALSE(w.adsButton->activeSelf()) << "a closed video uses the offer up";
    w.OnCloseClicked();
    EXPECT_EQ(passes, 1);
    // The earlier visit has passed, so this opens a fresh one with the free and video offers back.
    e.midas.OnPlayerAchieved(Pass());
    EXPECT_TRUE(w.freeButton->activeSelf() && w.adsButton->activeSelf());
}

// Covers both ways to get energy and the countdown that replaces the video button.
TEST_F(EncounterGame, TheEnergyWindowSellsEnergyAndCountsSixHoursAfterAVideo) {
    EnergyWindow& w = *e.energyWindow;
    ASSERT_TRUE(game.Click("Canvas/HUD/CurrencyBar/Energy/Open"));
    EXPECT_FALSE(w.buttonWatchAds->activeSelf()) << "no video has loaded yet";
    game.Advance(3);  // the video loads, and the open window offers it
    EXPECT_TRUE(w.buttonWatchAds->activeSelf());
    SetGems(5);
    // Compared with the amount before the purchase, so the test does not depend on how much energy
    // a new game starts with.
    const int energy = hero.currency(Currency::Energy);
    w.OnBuyEnergyGemsClicked();
    EXPECT_EQ(hero.currency(Currency::Energy), energy + 40);
    w.OnBuyEnergyAdsClicked();
    EXPECT_FALSE(w.buttonWatchAds->activeSelf());
    EXPECT_EQ(w.text_TimerToAds->text(), "6:00:00");
    // The countdown is measured against the clock, while advancing the game refreshes the label.
    // One second off six hours, 21600 to 21599, shows as 5:59:59.
    rig.clock.Set(rig.clock.NowUtcSeconds() + 1);
    game.Advance(1);
    EXPECT_EQ(w.text_TimerToAds->text(), "5:59:59");
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

// A paid switch ends a visit at the blacksmith first: the waiting items are back in the bag and
// the blacksmith is passed once.
using test::EncounterGame;

// The switch has to close the visit in the right order: items back into the bag, then the visit
// passed.
TEST_F(EncounterGame, ALocationSwitchSkipsTheBlacksmithWithItsItemsBackInTheBag) {
    e.blacksmith.OnPlayerAchieved(Pass());
    ItemPtr a = InBag(0, Item::Type::Ring);
    e.blacksmithWindow->AddItem(a);
    // The switch is a paid one and must succeed before the checks below mean anything.
    hero.currencies[0] = 10;
    ASSERT_TRUE(game.run->spawner->SwitchToNextLocation(nullptr));
    EXPECT_TRUE(bag.Contains(*a));
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(e.blacksmith.visiting());
    // Searches the whole list of played sounds, as others may have followed the one from the
    // opening window.
    EXPECT_NE(std::find(rig.sound.played.begin(), rig.sound.played.end(), "inventory_6"),
              rig.sound.played.end())
        << "the window opened with its sound";
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

// Every fixed label of the encounter, energy and alchemy windows shows its line of the key file.
using test::EncounterGame;

TEST_F(EncounterGame, EachWindowLabelShowsItsKeyFileLineInTheCurrentLanguage) {
    // Limits the test to the labels of these windows; bindings with other names are passed over in
    // the loop below.
    const std::vector<std::string> mine{
        "craftTitle",      "craftCreate0",     "craftCreate1",         "craftCreate2",
        "craftCreate3",    "blackSmithCreate", "craftTake0",           "craftTake1",
        "craftTake2",      "craftTake3",       "midasTake0",           "midasTake1",
        "midasTake2",      "energyBuyTitle",   "energyBuyAvailable",   "energyBuyWatch",
        "shopSwap",        "blackSmithTitle",  "blackSmithCreate5000", "fortuneTitle",
        "fortuneFree",     "fortuneRotate1",   "chestSelection",       "chestOpenBy0",
        "chestOpenBy1",    "chestOpenBy2",     "enchantInputItem",     "enchantBonusAttack",
        "enchantChance",   "enchantUpgrade",   "enchantUpgrade5",      "midasTitle",
        "shopTitleProfit", "shopTitlePremSet", "shopTitleBestSwap",    "shopRandomTier3",
        "shopRandomTier2", "shopBuy15",        "shopBuy5000",          "energyAfterTimer"};
    // The language is switched before the labels are read, so the texts compared are those set by
    // the change.
    ASSERT_TRUE(game.managerTranslation.SetLanguage(1));  // Russian
    const std::string text = rig.resources.Load("Translations/Russian_Texts").value_or("");
    std::vector<std::string> lines;
    std::size_t at = 0;
    // Empty lines are kept, so that an index into lines equals the line number of a binding,
    // counted from 0. The comparison with <= lets a text that ends in a newline yield a last empty
    // line: "a\n" gives "a" and "". When no newline is left, the end is clamped to the size of the
    // text and the next start lies beyond it, which ends the loop.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::size_t bound = 0;
    for (const auto& b : InterfaceTexts::Bindings()) {
        if (std::find(mine.begin(), mine.end(), b.name) == mine.end()) continue;
        // The binding holds a pointer to a member, which is applied to this game's texts to reach
        // the actual label.
        const Label* label = game.texts.*(b.label);
        ASSERT_NE(label, nullptr) << b.name;
        // at() throws when a line number lies beyond the file, so a text that is missing or too
        // short fails the test instead of reading outside the list.
        EXPECT_EQ(label->text(), lines.at(static_cast<std::size_t>(b.line))) << b.name;
        ++bound;
    }
    // Without this count a name in the list that matches no binding would go unnoticed, since the
    // loop skips what it does not find.
    EXPECT_EQ(bound, mine.size());
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

using test::EncounterGame;

// The video offers through the simulated service: the reward comes when the countdown has run out.
TEST_F(EncounterGame, MidasAndTheBlacksmithPayTheirVideoOffersOnceTheVideoHasRun) {
    game.Advance(3);  // both units load
    e.midas.OnPlayerAchieved(Pass());
    ASSERT_TRUE(game.Click("Canvas/MidasWindow/Board/Ads"));
    EXPECT_TRUE(game.adsService->showing());
    // The wood is checked after the countdown has run and the video has been closed; the reward
    // needs the video to finish.
    game.Advance(6);
    game.Click("Canvas/AdVideo/Close");
    EXPECT_EQ(wood(), e.midas.adsWood);
    EXPECT_FALSE(e.midasWindow->adsButton->activeSelf());
    e.midasWindow->OnCloseClicked();

    e.blacksmith.OnPlayerAchieved(Pass());
    for (int i = 0; i < 3; ++i) e.blacksmithWindow->AddItem(InBag(2, Item::Type::Helmet));
    // The first video has been used, so time is given for another to load before the blacksmith's
    // offer is clicked.
    game.Advance(3);
    ASSERT_TRUE(game.Click("Canvas/BlacksmithWindow/Board/MergeAds"));
    game.Advance(6);
    game.Click("Canvas/AdVideo/Close");
    EXPECT_TRUE(e.blacksmith.itemsToMerge.empty());
    // Three tier 2 helmets became one of tier 3, and nothing else was in the bag.
    ASSERT_EQ(bag.itemsCount(), 1);
    EXPECT_EQ(bag.items[0]->tier, 3);
    EXPECT_TRUE(e.blacksmithWindow->adsUsed);
    EXPECT_EQ(wood(), e.midas.adsWood) << "a video merge takes no wood";
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

using test::EncounterGame;

// (The alchemy page of the inventory has tests of its own.)

}  // namespace
}  // namespace fw

namespace fw {
namespace {

using test::EncounterGame;

// The developer keys load a location with no paid switch: a visit open on the old road ends there,
// so a later skip cannot pass a target of the new road.
TEST_F(EncounterGame, ALoadUnderAVisitEndsItWithoutPassingAndReturnsTheWaitingItems) {
    // Opens two visits at once, the blacksmith with a waiting item and the chest, so that the load
    // has more than one to end.
    e.blacksmith.OnPlayerAchieved(Pass());
    ItemPtr a = InBag(0, Item::Type::Ring);
    e.blacksmithWindow->AddItem(a);
    e.chest.OnPlayerAchieved(Pass());
    game.run->spawner->LoadLocation(Location::Winter, false);
    EXPECT_TRUE(bag.Contains(*a));
    EXPECT_EQ(bag.slotsHeldOutside, 0);
    EXPECT_FALSE(e.chestWindow->shown());
    // Late clicks on the windows of the old road. The counter stays at 0, unlike after a paid
    // switch, which passes the blacksmith once.
    e.blacksmithWindow->OnSkipNpcClicked();
    e.chestWindow->OnCloseClicked();
    EXPECT_EQ(passes, 0);
}

}  // namespace
}  // namespace fw
