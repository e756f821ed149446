#pragma once

#include <string>
#include <vector>

#include "items/Item.h"
#include "platform/Sprites.h"

namespace fw {

struct ItemCatalogueTable;

// The item catalogue: a display name and an icon for every type and tier. Read-only while the game
// runs, except the names, which every change of language replaces.
class ItemCatalogue {
public:
    class ItemData {
    public:
        ItemData(std::string name, SpriteId icon) : name_(std::move(name)), icon_(icon) {}
        SpriteId Icon() const { return icon_; }
        const std::string& Name() const { return name_; }
        void SetName(std::string value) { name_ = std::move(value); }

    private:
        std::string name_;
        SpriteId icon_;
    };

    struct EquipmentData {
        std::string itemsCategory;  // a label for whoever edits the data
        std::vector<ItemData> tiers;
    };

    // One category per item type, in type order, as the scene file lists them.
    ItemCatalogue(const std::vector<ItemCatalogueTable>& items, SpriteCatalog& sprites);

    // Throws std::out_of_range for a type or tier outside the catalogue.
    const ItemData& GetItemData(Item::Type type, int tier) const;
    const std::string& GetItemName(Item::Type type, int tier) const { return GetItemData(type, tier).Name(); }
    std::size_t TierCount(Item::Type type) const;

    // The lines of the items key file, category by category and tier by tier with no gaps. Too few
    // lines change nothing and give false, so a short file never blanks a name.
    bool TranslateKeys(const std::vector<std::string>& keys);

private:
    std::vector<EquipmentData> items_;
};

}  // namespace fw
