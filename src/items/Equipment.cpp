#include "items/Equipment.h"

#include "hero/Character.h"
#include "items/Inventory.h"

namespace fw {

void Equipment::Apply(const Item& item, int sign) {
    for (const auto& bonus : item.statBonus) itemBonusStats[Index(bonus.stat)] += sign * bonus.value;
    itemBonusStats[Index(Characteristic::Attack)] += sign * item.attackEnchant * Params::AttackBonusEnchant;
    character_.CalculateStats();
}

void Equipment::AddCharacterStats(const Item& newItem) {
    Apply(newItem, +1);
}

void Equipment::RemoveCharacterStats(const Item* oldItem) {
    if (oldItem) Apply(*oldItem, -1);
}

bool Equipment::EquipItem(ItemPtr newItem) {
    ItemPtr& slot = equipment.at(static_cast<std::size_t>(newItem->type));
    if (!slot) {
        AddCharacterStats(*newItem);
        slot = newItem;
        inventory_.RemoveItem(newItem);
        return true;
    }
    if (slot == newItem) return true;
    // The bag takes the old item before anything else changes, so a refusal loses nothing.
    ItemPtr old = slot;
    if (!inventory_.SwapItems(newItem, old)) return false;
    RemoveCharacterStats(old.get());
    AddCharacterStats(*newItem);
    slot = std::move(newItem);
    return true;
}

bool Equipment::UnEquipItem(Item::Type type) {
    ItemPtr& slot = equipment.at(static_cast<std::size_t>(type));
    if (!slot) return false;
    if (!inventory_.AddItem(slot, false)) return false;
    RemoveCharacterStats(slot.get());
    slot = nullptr;
    return true;
}

}  // namespace fw
