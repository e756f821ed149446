#pragma once

#include <string_view>

#include "items/ItemCreator.h"
#include "items/Inventory.h"
#include "platform/Random.h"

namespace fw {

// The main screen's developer keys that fill the bag: space a tier-3 item and 2 a tier-6 item of a
// random type (with the drop notification), 1 the rank-up materials and Rune Dust, 4 the potions
// and keepsakes. False for any other key.
bool DeveloperItemKey(std::string_view key, Inventory& inventory, ItemCreator& itemCreator,
                      Random& random);

}  // namespace fw
