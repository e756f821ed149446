#pragma once

#include <array>

#include "hero/Characteristic.h"
#include "items/Item.h"

namespace fw {

class Character;
class Inventory;

// The worn items, one per type, and the running sum of their bonuses per characteristic (with 3
// Attack per enchant level) that the hero's characteristics add. Putting an item on takes it out
// of the bag and puts the one it replaces back in the same step; taking one off needs room in the
// bag.
class Equipment {
public:
    Equipment(Inventory& inventory, Character& character) : inventory_(inventory), character_(character) {}
    Equipment(const Equipment&) = delete;
    Equipment& operator=(const Equipment&) = delete;

    CharacteristicArray itemBonusStats{};
    std::array<ItemPtr, Item::kTypeCount> equipment{};

    // Wears the item in the slot of its type. False, with the full-inventory notification and
    // nothing changed, only when the item it replaces would have nowhere to go: the new item was
    // not in the bag and the bag is full.
    bool EquipItem(ItemPtr newItem);
    // False, with nothing changed, when the bag has no room (the bag announces it) or the slot is
    // empty.
    bool UnEquipItem(Item::Type type);
    void AddCharacterStats(const Item& newItem);
    // What an item adds to the item bonuses while worn, per characteristic (its enchant included).
    static CharacteristicArray BonusOf(const Item& item);
    // The item worn in the slot of `type`, or null.
    const Item* Worn(Item::Type type) const { return equipment.at(static_cast<std::size_t>(type)).get(); }
    // No item, nothing done (not even a recomputation).
    void RemoveCharacterStats(const Item* oldItem);

private:
    void Apply(const Item& item, int sign);

    Inventory& inventory_;
    Character& character_;
};

}  // namespace fw
