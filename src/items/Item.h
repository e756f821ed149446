#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "hero/Characteristic.h"
#include "hero/Params.h"
#include "platform/Widgets.h"

namespace fw {

class ItemCatalogue;

// A piece of equipment: its type (which is also the slot it is worn in), its tier, its enchant
// level and one to three bonuses. Items are shared by reference and every holder finds them by
// identity, so two items with equal fields are still two items. At any moment an item belongs to
// exactly one holder: the bag, an equipment slot, the destruction queue or the merge list.
class Item {
public:
    enum class Type { Helmet = 0, Chest = 1, Weapon = 2, Gloves = 3, Boots = 4, Ring = 5, Shield = 6 };
    static constexpr int kTypeCount = 7;
    static constexpr std::array<const char*, kTypeCount> kTypeNames{"Helmet", "Chest", "Weapon", "Gloves",
                                                                    "Boots",  "Ring",  "Shield"};

    struct StatBonus {
        Characteristic stat = Characteristic::Accuracy;
        int value = 0;
    };

    // A new item: enchant level 0, the catalogue's icon for its type and tier.
    Item(const ItemCatalogue& catalogue, int tier, Type type, std::vector<StatBonus> statBonus);
    // An item rebuilt from a saved record, with its enchant level.
    Item(const ItemCatalogue& catalogue, int tier, Type type, std::vector<StatBonus> statBonus,
         int enchantLevel);

    SpriteId icon;
    int tier;
    Type type;
    int attackEnchant = 0;
    std::vector<StatBonus> statBonus;

    // The catalogue name in the current language, looked up on every read.
    const std::string& name() const;
    void EnchantItem() { ++attackEnchant; }
    // The Attack the enchant adds while the item is worn.
    int EnchantAttack() const { return attackEnchant * Params::AttackBonusEnchant; }

private:
    const ItemCatalogue* catalogue_;
};

using ItemPtr = std::shared_ptr<Item>;

}  // namespace fw
