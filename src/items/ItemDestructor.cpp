/*
 * Queues items taken out of the bag and pays for them all at once; an item returns to the bag only
 * if the bag accepts it.
 */
#include "items/ItemDestructor.h"

#include <algorithm>

#include "items/Inventory.h"

namespace fw {

bool ItemDestructor::AddItem(ItemPtr item) {
    if (static_cast<int>(items.size()) >= maxItems) return false;
    if (std::find(items.begin(), items.end(), item) != items.end()) return false;
    inventory_.RemoveItem(item);
    items.push_back(std::move(item));
    return true;
}

bool ItemDestructor::RemoveItem(const ItemPtr& item) {
    auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) return false;
    if (!inventory_.AddItem(*it, false)) return false;
    items.erase(it);
    return true;
}

int ItemDestructor::GetRewardValue() const {
    if (items.empty()) return 0;
    int sum = 0;
    for (const auto& item : items) sum += item->tier + 1;
    // Tiers 0, 2 and 5 give 1 + 3 + 6, plus 5 for three items: 15. The cap of six in AddItem keeps
    // this index in range.
    return sum + bonusReward[items.size() - 1];
}

bool ItemDestructor::DestroyAllItems() {
    if (items.empty()) return false;
    // The reward is worked out from the queue, so it must be paid before the clear.
    inventory_.AddResource(rewardResourceId, GetRewardValue(), true);
    items.clear();
    return true;
}

}  // namespace fw
