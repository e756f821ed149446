/*
 * Turns a location's drop chances into inventory additions through separate random rolls.
 */
#include "run/TreeLoot.h"

namespace fw {

void TreeLoot::RollDrops(const LocationData& location) {
    if (random_.RangeFloat(0, 100) < static_cast<float>(location.resourceDropChance))
        inventory_.AddResource(location.resourceId, 1, true);
    if (random_.RangeFloat(0, 100) < static_cast<float>(location.itemDropChance)) {
        // The pick indexes itemsDrop unchecked, so a location with an item chance above 0 needs a
        // non-empty list.
        const int pick = random_.RangeInt(0, static_cast<int>(location.itemsDrop.size()));
        const auto type = static_cast<Item::Type>(location.itemsDrop[static_cast<std::size_t>(pick)]);
        const int tier = random_.RangeInt(0, 100) < kSecondTierChance ? 1 : 0;
        inventory_.AddItem(itemCreator_.CreateRandomItem(tier, type), true);
    }
}

}  // namespace fw
