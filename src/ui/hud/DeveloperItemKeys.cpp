/*
 * Matches a key's text to a fixed gift for the bag and reports whether the key was one of its own.
 */
#include "ui/hud/DeveloperItemKeys.h"
#include <array>

namespace fw {

namespace {
// The tier counts from 0, so 2 makes a tier-3 item.
void AddRandomItem(int tier, Inventory& inventory, ItemCreator& itemCreator, Random& random) {
    const auto type = static_cast<Item::Type>(random.RangeInt(0, Item::kTypeCount));
    inventory.AddItem(itemCreator.CreateRandomItem(tier, type), true);
}

// Fills four consecutive ids: from 4 with {2, 3, 4, 5}, id 4 gets 2 and id 7 gets 5.
void AddResources(int firstId, const std::array<int, 4>& amounts, Inventory& inventory) {
    for (int i = 0; i < 4; ++i)
        inventory.AddResource(firstId + i, amounts[static_cast<std::size_t>(i)], false);
}
}  // namespace

bool DeveloperItemKey(std::string_view key, Inventory& inventory, ItemCreator& itemCreator,
                      Random& random) {
    if (key == "space") {
        AddRandomItem(2, inventory, itemCreator, random);
    } else if (key == "1") {
        AddResources(0, {5, 8, 10, 12}, inventory);
    } else if (key == "2") {
        AddRandomItem(5, inventory, itemCreator, random);
    } else if (key == "4") {
        AddResources(4, {2, 3, 4, 5}, inventory);
    } else {
        // Nothing was added, so the caller may try the key elsewhere.
        return false;
    }
    return true;
}

}  // namespace fw
