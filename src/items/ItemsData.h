#pragma once

#include <string>
#include <vector>

#include "items/ItemCreator.h"
#include "items/ResourceCatalogue.h"
#include "platform/JsonField.h"

namespace fw {

// One category of the item catalogue as the scene file writes it: a name and an icon per tier.
struct ItemCatalogueTable {
    struct Entry {
        std::string name;
        std::string icon;
    };
    std::string itemsCategory;
    std::vector<Entry> tiers;
};

// One resource of the catalogue as the scene file writes it.
struct ResourceTable {
    std::string name;
    std::string description;
    std::string icon;
    std::string iconInactive;
    ResourceCatalogue::UseType useType = ResourceCatalogue::UseType::None;
    int value = 0;
};

// The item and resource tables of the scene file.
struct ItemsData {
    static constexpr int kTierCount = 6;
    static constexpr int kResourceCount = 8;

    std::vector<ItemCreator::BonusStatRange> bonusStatRanges;         // by characteristic
    std::vector<ItemCreator::TierStatProcChance> tierStatProcChance;  // by tier
    std::vector<ItemCatalogueTable> items;                                 // by item type
    std::vector<ResourceTable> resources;                                  // by resource id
};

// Reads "itemCreator", "items" and "resources"; throws DataError naming the path of a bad value.
ItemsData ReadItemsData(const JsonField& root);

}  // namespace fw
