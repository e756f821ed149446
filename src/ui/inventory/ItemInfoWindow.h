#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/inventory/InventoryServices.h"

namespace fw {

// The item information window: icon, name, tier, one row per bonus, and the one action button
// that fits where the item was clicked.
class ItemInfoWindow final : public Window {
public:
    // Indices of `actionButtons`, by where the item was clicked.
    enum Action {
        Equip = 0,
        UnEquip,
        AddDestruction,
        RemoveDestruction,
        AddToBlacksmith,
        RemoveFromBlacksmith,
        AddEnchanter,
        RemoveEnchanter,
        kActions
    };
    ItemInfoWindow(InventoryServices& s);
    void UpdateInfo(const Item& item, int showButton);
    // The action button shown now, or -1.
    int shownButton() const;

    Image* icon;
    Label* title;
    Label* tier;
    Label* text_enchantLevel;
    std::array<Label*, 3> statNames{};
    std::array<Label*, 3> statValues{};
    std::array<Node*, kActions> actionButtons{};

private:
    const ItemCreator& creator_;
};

// An item's enchant level as its slots and its window show it: "+3", or nothing when not enchanted.
std::string EnchantText(int level);

}  // namespace fw
