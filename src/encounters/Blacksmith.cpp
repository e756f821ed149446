/*
 * Moves items between the bag and the merge slots and turns a full set of slots into one new item.
 * A waiting item has left the bag's list but still counts in slotsHeldOutside, so each path that
 * empties slots lowers that count before it adds to the bag. Adding and merging need an open
 * visit; taking an item back does not.
 */
#include "encounters/Blacksmith.h"

#include <algorithm>

#include "hero/Character.h"
#include "items/Inventory.h"
#include "items/ItemCreator.h"

namespace fw {

void Blacksmith::OnPlayerAchieved(std::function<void()> onTargetPassed) {
    // A reopened window goes on with the same visit.
    if (!visiting()) OnTargetPassed.Begin(std::move(onTargetPassed));
    if (showWindow) showWindow();
}

bool Blacksmith::AddItemToMerge(const ItemPtr& item) {
    if (!OnTargetPassed.open() || !item || item->tier > kMaxTierToMerge || !inventory_.Contains(*item))
        return false;
    // The first item in sets the type and tier that the others must match. Both outlive the
    // emptied list, which Merge relies on.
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
    // An item that isn't waiting still gives true, with nothing moved.
    if (it == itemsToMerge.end()) return true;
    itemsToMerge.erase(it);
    Release(1);
    inventory_.AddItem(item, false);
    return true;
}

ItemPtr Blacksmith::Merge() {
    Release(itemsToMerge.size());
    itemsToMerge.clear();
    // Three helmets of tier 2 ask for one helmet of tier 3.
    ItemPtr made = itemCreator_.CreateRandomItem(requireTier + 1, requireType);
    inventory_.AddItem(made, announceMerges);
    return made;
}

std::pair<bool, ItemPtr> Blacksmith::MergeItemsWood() {
    if (!OnTargetPassed.open() || static_cast<int>(itemsToMerge.size()) != kSlots) return {false, nullptr};
    // Charged last, so a wrong number of items costs no wood.
    if (!character_.RemoveCurrency(Currency::Wood, woodPrice)) return {false, nullptr};
    return {true, Merge()};
}

ItemPtr Blacksmith::MergeItemsAds() {
    if (!OnTargetPassed.open() || static_cast<int>(itemsToMerge.size()) != kSlots) return nullptr;
    return Merge();
}

void Blacksmith::ReturnAllItemsToInventory() {
    auto items = std::move(itemsToMerge);
    itemsToMerge.clear();
    Release(items.size());
    for (auto& item : items) inventory_.AddItem(item, false);
}

bool Blacksmith::SkipNpc() {
    if (!visiting()) return false;
    // Emptied before the visit passes, since the next blacksmith uses the same list.
    ReturnAllItemsToInventory();
    return OnTargetPassed.Pass();
}

std::vector<ItemPtr> Blacksmith::ItemsForSave() const {
    std::vector<ItemPtr> all = inventory_.items;
    all.insert(all.end(), itemsToMerge.begin(), itemsToMerge.end());
    return all;
}

}  // namespace fw
