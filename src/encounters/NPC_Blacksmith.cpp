/*
 * Runs two road services that work on bag items: merging three alike into one of the next tier,
 * and raising the enchant of a single item by chance. Merge items leave the bag for itemsToMerge
 * while slotsHeldOutside keeps their places counted, so each item moved out must be matched by a
 * Release when it returns or is used up. The enchanter only points at its item, takes payment and
 * rolls in Try, which also spends the bonuses.
 */
#include "encounters/NPC_Blacksmith.h"

#include <algorithm>

#include "hero/Character.h"
#include "items/Data_ItemCreator.h"
#include "items/Inventory.h"

namespace fw {

void Blacksmith::OnPlayerAchieved(std::function<void()> onTargetPassed) {
    OnTargetPassed.Begin(std::move(onTargetPassed));
    if (showWindow) showWindow();
}

// The first item fixes requireType and requireTier for the rest. An item already waiting here has
// left the bag, so Contains refuses to take it twice.
bool Blacksmith::AddItemToMerge(const ItemPtr& item) {
    if (!item || item->tier > kMaxTierToMerge || !inventory_.Contains(*item)) return false;
    if (itemsToMerge.empty()) {
        requireType = item->type;
        requireTier = item->tier;
    } else if (static_cast<int>(itemsToMerge.size()) >= kSlots || item->type != requireType ||
               item->tier != requireTier) {
        return false;
    }
    itemsToMerge.push_back(item);
    inventory_.RemoveItem(item);
    ++inventory_.slotsHeldOutside;
    return true;
}

// The places of `count` waiting items go back to the bag.
void Blacksmith::Release(std::size_t count) {
    inventory_.slotsHeldOutside = std::max(0, inventory_.slotsHeldOutside - static_cast<int>(count));
}

bool Blacksmith::RemoveItemFromMerge(const ItemPtr& which) {
    const ItemPtr item = which;  // `which` may be the very slot entry erased below
    auto it = std::find(itemsToMerge.begin(), itemsToMerge.end(), item);
    // An item that is not in the slots is no error: the bag is left alone and the answer is still
    // true.
    if (it == itemsToMerge.end()) return true;
    itemsToMerge.erase(it);
    // The place is released before AddItem, or a full bag would still count it as taken and could
    // refuse its own item.
    Release(1);
    inventory_.AddItem(item, false);
    return true;
}

// Both callers check for kSlots items first. Three places are freed and the result takes one;
// requireType and requireTier outlive the cleared list, so three tier 2 items give one of tier 3.
ItemPtr Blacksmith::Merge() {
    Release(itemsToMerge.size());
    itemsToMerge.clear();
    ItemPtr made = itemCreator_.CreateRandomItem(requireTier + 1, requireType);
    inventory_.AddItem(made, true);
    return made;
}

std::pair<bool, ItemPtr> Blacksmith::MergeItemsWood() {
    if (static_cast<int>(itemsToMerge.size()) != kSlots) return {false, nullptr};
    if (!character_.RemoveCurrency(Currency::Wood, woodPrice)) return {false, nullptr};
    return {true, Merge()};
}

ItemPtr Blacksmith::MergeItemsAds() {
    if (static_cast<int>(itemsToMerge.size()) != kSlots) return nullptr;
    return Merge();
}

void Blacksmith::ReturnAllItemsToInventory() {
    // The list is emptied before the items go back, so none is held in both places; clear() gives
    // the moved-from vector a known state.
    auto items = std::move(itemsToMerge);
    itemsToMerge.clear();
    Release(items.size());
    for (auto& item : items) inventory_.AddItem(item, false);
}

bool Blacksmith::SkipNpc() {
    if (!visiting()) return false;
    ReturnAllItemsToInventory();
    return OnTargetPassed.Pass();
}

std::vector<ItemPtr> Blacksmith::ItemsForSave() const {
    std::vector<ItemPtr> all = inventory_.items;
    all.insert(all.end(), itemsToMerge.begin(), itemsToMerge.end());
    return all;
}

EnchanterData ReadEnchanterData(const JsonField& field) {
    EnchanterData d;
    auto levels = field["chanceOnLevels"].Array(1, 100);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        d.chanceOnLevels.push_back(levels[i].Int(0, 100));
        // Equal chances pass: 80, 60, 60 is accepted, while 60, 70 fails at the second entry.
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

Enchanter::Enchanter(Inventory& inventory, Character& character, HeroFeedback& feedback,
                             Random& random, EnchanterData data)
    : chanceOnLevels(std::move(data.chanceOnLevels)),
      chanceOverLevel(data.chanceOverLevel),
      bonusByAds(data.bonusByAds),
      bonusByGems(data.bonusByGems),
      inventory_(inventory),
      character_(character),
      feedback_(feedback),
      random_(random) {}

void Enchanter::OnPlayerAchieved(std::function<void()> onTargetPassed) {
    OnTargetPassed.Begin(std::move(onTargetPassed));
    if (window) window();
}

int Enchanter::CurrentChance() const {
    if (!selectedItem) return 0;
    const int level = selectedItem->attackEnchant;
    // With three listed chances, levels 0 to 2 read the list, and level 3 or a negative one takes
    // chanceOverLevel. Base 90 with bonuses 10 and 20 is cut from 120 to 100.
    const int base = level >= 0 && level < static_cast<int>(chanceOnLevels.size())
                         ? chanceOnLevels[static_cast<std::size_t>(level)]
                         : chanceOverLevel;
    return std::min(100, base + currentBonusAds + currentBonusGems);
}

// Callers make sure selectedItem is set. The chance is read before ResetBonuses, and success and
// failure alike use the bonuses up.
int Enchanter::Try() {
    const bool success = CurrentChance() >= random_.RangeInt(0, 100);
    if (success) selectedItem->EnchantItem();
    ResetBonuses();
    return success ? 1 : 0;
}

int Enchanter::EnchantByWood() {
    if (!selectedItem) return -1;
    // Both prices are checked before either is taken, so a short one costs nothing.
    if (inventory_.ResourceCount(kResource) < enchantResourceCost ||
        character_.currency(Currency::Wood) < enchantWoodCost) {
        feedback_.ShowErrorNotEnough();
        return -1;
    }
    inventory_.RemoveResource(kResource, enchantResourceCost);
    character_.RemoveCurrency(Currency::Wood, enchantWoodCost);
    return Try();
}

int Enchanter::EnchantByGems() {
    if (!selectedItem) return -1;
    if (inventory_.ResourceCount(kResource) < enchantResourceCost ||
        character_.currency(Currency::Gems) < enchantGemsCost) {
        feedback_.ShowErrorNotEnough();
        return -1;
    }
    inventory_.RemoveResource(kResource, enchantResourceCost);
    character_.RemoveCurrency(Currency::Gems, enchantGemsCost);
    // Set after the payment, so a refused try leaves no bonus behind, and before Try, so it counts
    // in this very roll.
    currentBonusGems = bonusByGems;
    return Try();
}

bool Enchanter::SkipNpc() {
    if (!visiting()) return false;
    ResetBonuses();
    return OnTargetPassed.Pass();
}

}  // namespace fw
