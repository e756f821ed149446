#pragma once

#include <array>
#include <vector>

#include "hero/HeroResources.h"
#include "items/ResourceCatalogue.h"
#include "items/Item.h"
#include "items/ItemFeedback.h"

namespace fw {

class Character;

// The hero's bag: a bounded list of items in order of arrival and a stock of each of the eight
// resources. The capacity grows one slot at a time for gems, each slot one gem dearer than the
// last. Every gain and loss of an item or resource goes through here, so the capacity is never
// exceeded and a removal the stock cannot cover is refused and announced.
class Inventory final : public HeroResources {
public:
    static constexpr int kResourceCount = 8;

    Inventory(Character& character, const ResourceCatalogue& resourcesData, ItemFeedback& feedback);
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    std::vector<ItemPtr> items;
    std::array<int, kResourceCount> resources{};
    int slotsMax = 15;
    int slotsBuyPrice = 2;
    int usedResource = 0;
    // Items of the bag that wait elsewhere for a while (in the blacksmith's merge slots) keep their
    // places: they must always fit back, whatever was found in the meantime.
    int slotsHeldOutside = 0;

    int itemsCount() const { return static_cast<int>(items.size()); }
    int FreeSlotsCount() const { return slotsMax - placesTaken(); }
    // The places in use: the items in the bag and those the blacksmith holds for it.
    int placesTaken() const { return itemsCount() + slotsHeldOutside; }
    bool Contains(const Item& item) const;

    // A full bag refuses with the full-inventory notification, whatever `showNotification` asks;
    // the item is then not kept. Otherwise the drop notification if asked, and the item goes last.
    // Places held outside count as taken.
    bool AddItem(ItemPtr item, bool showNotification);
    // Takes that very item out; one that is not in the bag is ignored.
    void RemoveItem(const ItemPtr& item);
    // `oldItem` leaves and `newItem` enters at the end, silently. The removal comes first, so the
    // entry finds room whenever `oldItem` was in the bag; false only when a full bag refused it.
    bool SwapItems(ItemPtr oldItem, ItemPtr newItem);
    void AddResource(int id, int count, bool showNotification);
    bool RemoveResource(int id, int count) override;
    int ResourceCount(int id) const override { return resources.at(static_cast<std::size_t>(id)); }
    const ResourceCatalogue& resourcesData() const { return resourcesData_; }
    // Buys one slot for `slotsBuyPrice` gems.
    bool AddMaxSlot();
    // Consumes one unit, then does what the resource's use type says (also for a use type of None).
    bool UseResource(int id);
    void UseNone() {}
    void UseEnergyPotion();
    void LoadMaxSlotsData(int _slotsMax, int _slotsBuyPrice) {
        slotsMax = _slotsMax;
        slotsBuyPrice = _slotsBuyPrice;
    }

    const std::array<void (Inventory::*)(), 2> useResourceAction{&Inventory::UseNone,
                                                                 &Inventory::UseEnergyPotion};

private:
    Character& character_;
    const ResourceCatalogue& resourcesData_;
    ItemFeedback& feedback_;
};

}  // namespace fw
