/*
 * Builds items from catalogue data; each keeps a plain pointer to the catalogue, which must
 * outlive it because name() reads through it.
 */
#include "items/Item.h"

#include "items/ItemCatalogue.h"
namespace fw {

Item::Item(const ItemCatalogue& catalogue, int _tier, Type _type, std::vector<StatBonus> _statBonus)
    : Item(catalogue, _tier, _type, std::move(_statBonus), 0) {}

// The icon lookup throws for a type or tier the catalogue lacks, so no such item is built.
Item::Item(const ItemCatalogue& catalogue, int _tier, Type _type, std::vector<StatBonus> _statBonus,
           int enchantLevel)
    : icon(catalogue.GetItemData(_type, _tier).Icon()),
      tier(_tier),
      type(_type),
      attackEnchant(enchantLevel),
      statBonus(std::move(_statBonus)),
      catalogue_(&catalogue) {}

const std::string& Item::name() const {
    return catalogue_->GetItemName(type, tier);
}

}  // namespace fw
