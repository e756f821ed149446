/*
 * Turns the loaded tables into a lookup by type and tier, resolving icon names to sprite ids once
 * at construction. The position of a category or tier is its index, so the input order matters.
 */
#include "items/ItemCatalogue.h"
#include "items/ItemsData.h"

namespace fw {

ItemCatalogue::ItemCatalogue(const std::vector<ItemCatalogueTable>& items, SpriteCatalog& sprites) {
    for (const auto& category : items) {
        EquipmentData data{category.itemsCategory, {}};
        for (const auto& entry : category.tiers) data.tiers.emplace_back(entry.name, sprites.Id(entry.icon));
        items_.push_back(std::move(data));
    }
}

const ItemCatalogue::ItemData& ItemCatalogue::GetItemData(Item::Type type, int tier) const {
    return items_.at(static_cast<std::size_t>(type)).tiers.at(static_cast<std::size_t>(tier));
}

std::size_t ItemCatalogue::TierCount(Item::Type type) const {
    return items_.at(static_cast<std::size_t>(type)).tiers.size();
}

bool ItemCatalogue::TranslateKeys(const std::vector<std::string>& keys) {
    std::size_t needed = 0;
    // All lines are counted before any name changes. With seven types of six tiers, 42 are needed,
    // and type 1, tier 2 takes keys[8].
    for (const auto& category : items_) needed += category.tiers.size();
    if (keys.size() < needed) return false;
    std::size_t s = 0;
    for (auto& category : items_)
        for (auto& entry : category.tiers) entry.SetName(keys[s++]);
    return true;
}

}  // namespace fw
