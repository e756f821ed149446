#pragma once

#include <array>
#include <vector>

#include "items/Item.h"

namespace fw {

class Inventory;

// Turns unwanted items into Rune Dust: up to six items wait in a queue, any of them can go back to
// the bag, and the whole queue is destroyed at once for the sum of the tiers as the player sees
// them plus a bonus that grows with the number destroyed together.
class ItemDestructor {
public:
    static constexpr int maxItems = 6;
    static constexpr std::array<int, maxItems> bonusReward{1, 3, 5, 7, 9, 12};
    static constexpr int rewardResourceId = 3;

    explicit ItemDestructor(Inventory& inventory) : inventory_(inventory) {}
    ItemDestructor(const ItemDestructor&) = delete;
    ItemDestructor& operator=(const ItemDestructor&) = delete;

    std::vector<ItemPtr> items;

    // Queues the item and takes it out of the bag. False, silently, when six are queued already or
    // this item is queued already.
    bool AddItem(ItemPtr item);
    // Back into the bag; false, and the item stays queued, when the bag is full (it announces it).
    bool RemoveItem(const ItemPtr& item);
    int GetRewardValue() const;
    // Pays GetRewardValue() in Rune Dust with the drop notification and empties the queue. False
    // for an empty queue.
    bool DestroyAllItems();

private:
    Inventory& inventory_;
};

}  // namespace fw
