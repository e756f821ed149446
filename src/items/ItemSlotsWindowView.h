#pragma once

#include "items/Item.h"

namespace fw {

// A window with item slots of its own that the bag feeds, such as the blacksmith's merge slots or
// the enchanter's single slot. The inventory asks it whether it is shown (a bag click then offers
// "add" to it), hands it the selected item, and asks which item lies in a slot the player clicked.
// The encounter windows implement it; the game wires them into the inventory window.
class ItemSlotsWindowView {
public:
    virtual ~ItemSlotsWindowView() = default;
    virtual bool shown() const = 0;
    // Takes the item from the bag into the window. False when refused (the window says why, or not).
    virtual bool AddItem(const ItemPtr& item) = 0;
    // Puts the item back into the bag. False when refused.
    virtual bool RemoveItem(const ItemPtr& item) = 0;
    // The item in that slot of the window, or null for an empty slot.
    virtual ItemPtr ItemInSlot(int slot) const = 0;
    // The inventory window closes: the window beside it goes too (the enchanter gives its item back first).
    virtual void CloseWithInventory() = 0;
};

}  // namespace fw

namespace fw {

// Lets a window that has these operations under the same names (shown, AddItem, RemoveItem,
// ItemInSlot, CloseWithInventory) stand in the inventory without deriving from the interface:
// the game keeps one beside the window and hands the inventory its address.
template <class W>
class ItemSlotsWindowAdapter final : public ItemSlotsWindowView {
public:
    explicit ItemSlotsWindowAdapter(W& window) : window_(window) {}
    bool shown() const override { return window_.shown(); }
    bool AddItem(const ItemPtr& item) override { return window_.AddItem(item); }
    bool RemoveItem(const ItemPtr& item) override { return window_.RemoveItem(item); }
    ItemPtr ItemInSlot(int slot) const override { return window_.ItemInSlot(slot); }
    void CloseWithInventory() override { window_.CloseWithInventory(); }

private:
    W& window_;
};

}  // namespace fw
