/*
 * Holds the bag's items and resource stocks and reports refusals and finds through the feedback
 * interface. Items enter through AddItem, which alone checks capacity, and SwapItems relies on it
 * after freeing a place. Using a resource first takes one unit, then runs the handler chosen by
 * its use type.
 */
#include "items/Inventory.h"

#include <algorithm>

#include "hero/Character.h"

namespace fw {

namespace {
constexpr int kRuneDust = 3;  // the one resource the not-enough message names
}  // namespace

Inventory::Inventory(Character& character, const ResourceCatalogue& resourcesData, ItemFeedback& feedback)
    : character_(character), resourcesData_(resourcesData), feedback_(feedback) {}

bool Inventory::Contains(const Item& item) const {
    return std::any_of(items.begin(), items.end(), [&](const ItemPtr& i) { return i.get() == &item; });
}

bool Inventory::AddItem(ItemPtr item, bool showNotification) {
    // Held places count: with 15 slots, 13 items and 2 held outside, nothing is free.
    if (FreeSlotsCount() <= 0) {
        feedback_.ShowErrorInventoryIsFull();
        return false;
    }
    // The notification must come before the move below, which leaves `item` null.
    if (showNotification) feedback_.ShowDropNotification(item->icon, item->name());
    items.push_back(std::move(item));
    return true;
}

void Inventory::RemoveItem(const ItemPtr& item) {
    auto it = std::find(items.begin(), items.end(), item);
    if (it != items.end()) items.erase(it);
}

bool Inventory::SwapItems(ItemPtr oldItem, ItemPtr newItem) {
    RemoveItem(oldItem);
    return AddItem(std::move(newItem), false);
}

void Inventory::AddResource(int id, int count, bool showNotification) {
    // A bad id throws here, before any notification; a negative one becomes a huge index and
    // throws too.
    auto& stock = resources.at(static_cast<std::size_t>(id));
    if (showNotification)
        feedback_.ShowDropNotification(resourcesData_.IconOf(id), resourcesData_.NameOf(id));
    stock += count;
}

bool Inventory::RemoveResource(int id, int count) {
    auto& stock = resources.at(static_cast<std::size_t>(id));
    if (stock < count) {
        feedback_.ShowErrorNotEnough(id == kRuneDust ? Shortage::RuneDust : Shortage::Unnamed);
        return false;
    }
    stock -= count;
    return true;
}

bool Inventory::AddMaxSlot() {
    if (!character_.RemoveCurrency(Currency::Gems, slotsBuyPrice)) return false;
    ++slotsMax;
    // From the starting values the 16th slot costs 2 gems and the 17th costs 3.
    ++slotsBuyPrice;
    return true;
}

bool Inventory::UseResource(int id) {
    if (!RemoveResource(id, 1)) return false;
    // The handlers take no arguments, so they read the id from here; it must be set before the
    // call.
    usedResource = id;
    // The use type is the index, so the handler table must keep the order of UseType.
    auto action = useResourceAction.at(static_cast<std::size_t>(resourcesData_.UsingType(id)));
    (this->*action)();
    return true;
}

void Inventory::UseEnergyPotion() {
    character_.AddCurrency(Currency::Energy, resourcesData_.Value(usedResource), true);
}

}  // namespace fw
