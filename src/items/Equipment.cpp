/*
 * Moves items between the bag and the worn slots and keeps itemBonusStats in step. The bag's
 * answer decides whether a replacement or a removal goes ahead; only then are bonuses subtracted
 * or added, and the slot itself changes last. Subtraction works the bonus out again from the item,
 * so a worn item's enchant or bonuses must not change without the sum being adjusted too.
 */
#include "items/Equipment.h"

#include "hero/Character.h"
#include "items/Inventory.h"

namespace fw {

CharacteristicArray Equipment::BonusOf(const Item& item) {
    CharacteristicArray bonus{};
    // Repeated characteristics add up: Attack 2 and Attack 5 give 7.
    for (const auto& b : item.statBonus) bonus[Index(b.stat)] += b.value;
    bonus[Index(Characteristic::Attack)] += item.EnchantAttack();
    return bonus;
}

void Equipment::Apply(const Item& item, int sign) {
    const CharacteristicArray bonus = BonusOf(item);
    for (std::size_t c = 0; c < bonus.size(); ++c) itemBonusStats[c] += sign * bonus[c];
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
    // Without this check the swap would put the worn item into the bag as well.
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
