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
    // Against the worn item of the type: one change per bonus row, the caption over them, and
    // what else would change (what only the worn item gives).
    std::array<Label*, 3> statCompare{};
    Label* compareCaption = nullptr;
    Label* compareOther = nullptr;
    // What the enchant adds: "Enchant +8" and "+24 Attack".
    Label* enchantName = nullptr;
    Label* enchantValue = nullptr;
    std::array<Node*, kActions> actionButtons{};

private:
    void ShowEnchant(const Item& item);
    void ShowComparison(const Item& item);
    // "+12", "−3", with the characteristic's unit.
    std::string Signed(int value, Characteristic stat) const;
    const ItemCreator& creator_;
    const Equipment& equipment_;
    const InterfaceTexts& texts_;
};

// An item's enchant level as its slots and its window show it: "+3", or nothing when not enchanted.
std::string EnchantText(int level);

}  // namespace fw
