/*
 * Raises the enchant level of the selected item by a chance roll, paid with a resource plus either
 * wood or gems. The two paid methods check the visit and both prices, take the payment and leave
 * the roll to Try, which also clears the bonuses whatever the outcome. They return -1 when
 * refused, 0 for a failed roll and 1 for a success.
 */
#include "encounters/Enchanter.h"

#include <algorithm>

#include "hero/Character.h"
#include "items/Inventory.h"
#include "items/ItemCreator.h"

namespace fw {

Enchanter::Enchanter(Inventory& inventory, Character& character, HeroFeedback& feedback, Random& random,
                     EnchanterData data)
    : chanceOnLevels(std::move(data.chanceOnLevels)),
      chanceOverLevel(data.chanceOverLevel),
      bonusByAds(data.bonusByAds),
      bonusByGems(data.bonusByGems),
      inventory_(inventory),
      character_(character),
      feedback_(feedback),
      random_(random) {}

EnchanterData ReadEnchanterData(const JsonField& field) {
    EnchanterData d;
    auto levels = field["chanceOnLevels"].Array(1, 100);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        d.chanceOnLevels.push_back(levels[i].Int(0, 100));
        // Equal neighbours are accepted: 90, 70, 70 passes, while 70, 80 is reported at the 80.
        if (i > 0 && d.chanceOnLevels[i] > d.chanceOnLevels[i - 1])
            levels[i].Fail("a higher enchant level must not be easier than the one below");
    }
    d.chanceOverLevel = field["chanceOverLevel"].Int(0, 100);
    if (d.chanceOverLevel > d.chanceOnLevels.back())
        field["chanceOverLevel"].Fail("must not be above the chance of the last listed level");
    d.bonusByAds = field["bonusByAds"].Int(0, 100);
    d.bonusByGems = field["bonusByGems"].Int(0, 100);
    return d;
}

void Enchanter::OnPlayerAchieved(std::function<void()> onTargetPassed) {
    // A reopened window goes on with the same visit.
    if (!visiting()) OnTargetPassed.Begin(std::move(onTargetPassed));
    if (window) window();
}

// The item's present level is the index into the list, so with three listed chances levels 0 to 2
// use them and level 3 onwards uses chanceOverLevel. Bonuses are added on top and the sum is
// capped: 95 with a bonus of 10 gives 100.
int Enchanter::CurrentChance() const {
    if (!selectedItem) return 0;
    const int level = selectedItem->attackEnchant;
    const int base = level >= 0 && level < static_cast<int>(chanceOnLevels.size())
                         ? chanceOnLevels[static_cast<std::size_t>(level)]
                         : chanceOverLevel;
    return std::min(100, base + currentBonusAds + currentBonusGems);
}

// Needs a selected item, which both callers check first. The chance is read before the bonuses are
// cleared, so they count for exactly one roll. A chance of 40 wins on a roll of 40 and loses on
// 41.
int Enchanter::Try() {
    const bool success = CurrentChance() >= random_.RangeInt(0, 100);
    if (success) selectedItem->EnchantItem();
    ResetBonuses();
    return success ? 1 : 0;
}

int Enchanter::EnchantByWood() {
    if (!selectedItem || !OnTargetPassed.open()) return -1;
    // Both prices are checked before either is taken, so a short one costs nothing.
    if (inventory_.ResourceCount(kResource) < enchantResourceCost ||
        character_.currency(Currency::Wood) < enchantWoodCost) {
        // When both are short, the notice names wood rather than the resource.
        feedback_.ShowErrorNotEnough(character_.currency(Currency::Wood) < enchantWoodCost ? Shortage::Wood
                                                                                          : Shortage::RuneDust);
        return -1;
    }
    inventory_.RemoveResource(kResource, enchantResourceCost);
    character_.RemoveCurrency(Currency::Wood, enchantWoodCost);
    return Try();
}

int Enchanter::EnchantByGems() {
    if (!selectedItem || !OnTargetPassed.open()) return -1;
    if (inventory_.ResourceCount(kResource) < enchantResourceCost ||
        character_.currency(Currency::Gems) < enchantGemsCost) {
        feedback_.ShowErrorNotEnough(character_.currency(Currency::Gems) < enchantGemsCost ? Shortage::Gems
                                                                                          : Shortage::RuneDust);
        return -1;
    }
    inventory_.RemoveResource(kResource, enchantResourceCost);
    character_.RemoveCurrency(Currency::Gems, enchantGemsCost);
    // Set only once the payment is made, and before Try so that this roll includes it. It is
    // assigned, not added, so it can't pile up over attempts.
    currentBonusGems = bonusByGems;
    return Try();
}

bool Enchanter::SkipNpc() {
    if (!visiting()) return false;
    // Bonuses and the selection are dropped before the visit passes, so neither carries over to
    // the next one.
    ResetBonuses();
    selectedItem = nullptr;
    return OnTargetPassed.Pass();
}

}  // namespace fw
