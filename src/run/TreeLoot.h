#pragma once

#include "items/ItemCreator.h"
#include "items/Inventory.h"
#include "platform/Random.h"
#include "run/Tree.h"

namespace fw {

// What a felled tree drops into the bag after its wood and experience: maybe its location's
// resource, maybe an item of one of the location's types, each announced by the drop notification.
// The resource is never refused; an item that finds the bag full is lost.
class TreeLoot final : public LootRolls {
public:
    // Percent of dropped items that come one tier above the lowest.
    static constexpr int kSecondTierChance = 30;

    TreeLoot(Random& random, Inventory& inventory, ItemCreator& itemCreator)
        : random_(random), inventory_(inventory), itemCreator_(itemCreator) {}

    // The resource roll, then the item roll (type, then tier); a roll that fails skips what hangs
    // on it.
    void RollDrops(const LocationData& location) override;

private:
    Random& random_;
    Inventory& inventory_;
    ItemCreator& itemCreator_;
};

}  // namespace fw
