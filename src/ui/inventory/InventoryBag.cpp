// The bag half of the inventory window and its equipment and destruction slots.
#include <algorithm>
#include <cmath>

#include "ui/NumberText.h"
#include "ui/Palette.h"
#include "ui/inventory/InventoryWindow.h"

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

using namespace palette;
constexpr float kGap = 6;  // between bag slots

// The table lines up by column, so the formatter leaves it alone.
// clang-format off
// A bag slot: a well with the item's icon (child 0) and its enchant level (child 1).
constexpr Widget kBagSlot[] = {
    {"Icon", "", A::Centre, {0, 0, 88, 88}, K::Picture, ""},
    {"Enchant", "", A::BottomRight, {-4, -2, 60, 30}, K::Text, nullptr, 24, Align::Right},
};

// A resource slot: its icon and how many the bag holds.
constexpr Rect kResourceSlot{0, 0, 136, 136};
constexpr Widget kResourceSlotLayout[] = {
    {"Icon", "", A::Centre, {0, -6, 112, 112}, K::Picture, ""},
    {"Count", "", A::BottomRight, {-8, -6, 110, 36}, K::Text, nullptr, 30, Align::Right},
};
// clang-format on
}  // namespace

// --- the bag ---------------------------------------------------------------------------------

void InventoryWindow::BuildBag() {
    const Layout& w = widgets;
    list_inventory_items = &w["ItemList"];
    list_inventory_resources = &w["ResourceList"];
    text_bagitems_limit = &w.text("Count");
    button_InventoryItems = &w["ItemsButton"];
    button_InventoryResources = &w["ResourcesButton"];
    Bind(*button_InventoryItems, [this] { OnItemsWindowOpenClicked(true); });
    Bind(*button_InventoryResources, [this] { OnResourceWindowOpenClicked(true); });
    Bind(w["BuySlot"], [this] { window_AddInventory.OnOpenWindowClicked(); });
    Bind(w["BuyGems"], [this] { window_BuyGems.OnOpenWindowClicked(); });
    Bind(w["Close"], [this] { OnCloseInventoryClicked(); });

    for (int k = 0; k < kPremadeBagSlots; ++k) MakeBagSlot(k);
    // Bound now as well as at start-up, so a bag shown before the start (a test, a loader) answers.
    LoadBagItems();
    // The next slot to buy, after the last one held.
    bagLocked_ = &s_.scene.Create("Locked", &w["ItemWells"]);
    bagLocked_->image().sprite = s_.sprites.Id("ui_slot_locked");
    Bind(*bagLocked_, [this] { window_AddInventory.OnOpenWindowClicked(); });

    for (int i = 0; i < Inventory::kResourceCount; ++i) {
        Node& slot = s_.scene.Create("Resource" + std::to_string(i), list_inventory_resources);
        slot.localPosition = {};
        slot.image().sprite = s_.sprites.Id("ui_slot");
        slot.image().size = {kResourceSlot.w, kResourceSlot.h};
        slot.button().size = {kResourceSlot.w, kResourceSlot.h};
        Layout parts(s_.scene, s_.sprites, slot, {kResourceSlot.w, kResourceSlot.h}, kResourceSlotLayout);
        parts["Icon"].image().sprite = s_.dataResources.IconOf(i);
        parts.text("Count").SetColor(kCream);
        Bind(slot, [this, i] { OnResourceSlotClicked(i); });
    }
    // Pictures of resources elsewhere in the window say what they are when tapped, without the use button.
    auto explain = [this](Node& picture, std::function<int()> id) {
        picture.button().size = {std::max(picture.image().size.x, Layout::kMinTouch),
                                 std::max(picture.image().size.y, Layout::kMinTouch)};
        Bind(picture, [this, id = std::move(id)] { OnResourceSlotNoButtonClicked(id()); });
    };
    for (int i = 0; i < 3; ++i) explain(w["ResIcon" + std::to_string(i)], [i] { return i; });
    explain(w["RewardIcon"], [] { return ItemDestructor::rewardResourceId; });
    for (int i = 0; i < GameClock::kCraftSlots; ++i)
        explain(w["CraftSlot" + std::to_string(i)],
                [this, i] { return s_.alchemy.craftSlot(i).rewardResourceId; });

    // The item window's action buttons, by the index a click chose.
    void (InventoryWindow::*const actions[])() = {
        &InventoryWindow::OnEquipSelectedItemClicked,   &InventoryWindow::OnUnEquipSelectedItemClicked,
        &InventoryWindow::OnAddItemToDestroyClicked,    &InventoryWindow::OnRemoveItemToDestroyClicked,
        &InventoryWindow::OnAddItemToBlacksmithClicked, &InventoryWindow::OnRemoveItemFromBlacksmithClicked,
        &InventoryWindow::OnAddItemToEnchantClicked,    &InventoryWindow::OnRemoveItemFromEnchanterClicked};
    for (std::size_t i = 0; i < ItemInfoWindow::kActions; ++i)
        Bind(*window_Item_Info.actionButtons[i], [this, action = actions[i]] { (this->*action)(); });
    Bind(*window_Resource_Info.useButton, [this] { OnResourceUseSelectedClicked(); });

    OnItemsWindowOpenClicked(false);
}

Node& InventoryWindow::MakeBagSlot(int k) {
    Node& slot = s_.scene.Create("Slot" + std::to_string(k), list_inventory_items);
    slot.image().sprite = s_.sprites.Id("ui_slot");
    slot.image().size = {kBagSlotLargest, kBagSlotLargest};
    slot.button().size = {kBagSlotLargest, kBagSlotLargest};
    Layout parts(s_.scene, s_.sprites, slot, {kBagSlotLargest, kBagSlotLargest}, kBagSlot);
    parts.text("Enchant").SetColor(kGreen);
    slot.SetActive(false);
    return slot;
}

void InventoryWindow::LoadBagItems() {
    // Once only: a second binding would answer every tap twice.
    if (childSlotsCount > 0) return;
    childSlotsCount = static_cast<int>(list_inventory_items->children().size());
    for (int k = 0; k < childSlotsCount; ++k)
        Bind(*list_inventory_items->child(static_cast<std::size_t>(k)), [this, k] { OnBagItemClicked(k); });
}

void InventoryWindow::CreateItemButton() {
    Node& slot = MakeBagSlot(static_cast<int>(list_inventory_items->children().size()));
    slot.button().RemoveAllListeners();
    const int k = childSlotsCount;
    Bind(slot, [this, k] { OnBagItemClicked(k); });
    ++childSlotsCount;
}

void InventoryWindow::PlaceBagSlots() {
    const Rect grid = widgets.box("ItemList");
    const int held = s_.inventory.placesTaken();
    const int wanted = std::max(held, s_.inventory.slotsMax) + 1;  // and the slot to buy
    float size = kBagSlotLargest;
    int cols = 1;
    for (; size >= Layout::kMinTouch; size -= 2) {
        cols = static_cast<int>((grid.w + kGap) / (size + kGap));
        const int rows = static_cast<int>((grid.h + kGap) / (size + kGap));
        if (cols * rows >= wanted) break;
    }
    size = std::max(size, Layout::kMinTouch);
    cols = std::max(1, static_cast<int>((grid.w + kGap) / (size + kGap)));
    const int rows = std::max(1, static_cast<int>((grid.h + kGap) / (size + kGap)));
    bagSlotSize_ = size;
    const float pitch = size + kGap;
    const float left = -(static_cast<float>(cols) * pitch - kGap) / 2 + size / 2;
    const float top = -grid.h / 2 + size / 2;
    auto place = [&](Node& n, int i) {
        n.localPosition = {left + static_cast<float>(i % cols) * pitch,
                           top + static_cast<float>(i / cols) * pitch, 0};
        if (n.imageIf()) n.image().size = {size, size};
        if (n.buttonIf()) n.button().size = {size, size};
        if (Node* icon = n.child(0); icon && icon->imageIf()) icon->image().size = {size, size};
        if (Node* enchant = n.child(1); enchant && enchant->labelIf()) {
            enchant->localPosition = {size / 2 - 4, size / 2 - 2 - 15, 0};
            enchant->label().SetBox({size * 0.7f, 30});
        }
        n.SetActive(i < cols * rows);
    };
    // Wells for the free places the bag has.
    Node& wells = widgets["ItemWells"];
    for (int i = static_cast<int>(bagWells_.size()); i < s_.inventory.slotsMax; ++i) {
        Node& well = s_.scene.Create("Well" + std::to_string(i), &wells);
        well.image().sprite = s_.sprites.Id("ui_slot");
        well.image().tint = {0.75f, 0.75f, 0.75f, 1};
        bagWells_.push_back(&well);
    }
    bagLocked_->SetParent(&wells);  // stays in front of the wells made after it
    const int items = s_.inventory.itemsCount();
    for (int i = 0; i < static_cast<int>(bagWells_.size()); ++i) {
        Node& well = *bagWells_[static_cast<std::size_t>(i)];
        place(well, i);
        // After the items, the places the blacksmith holds: darker wells, not free ones.
        well.image().tint = i < held ? Color{0.35f, 0.3f, 0.25f, 1} : Color{0.75f, 0.75f, 0.75f, 1};
        if (i < items || i >= s_.inventory.slotsMax) well.SetActive(false);
    }
    place(*bagLocked_, std::max(held, s_.inventory.slotsMax));
    for (int k = 0; k < childSlotsCount; ++k) {
        Node& slot = *list_inventory_items->child(static_cast<std::size_t>(k));
        const bool shown = slot.activeSelf();
        place(slot, k);
        slot.SetActive(shown && slot.activeSelf());
    }
}

void InventoryWindow::OnItemsWindowOpenClicked(bool playSound) {
    widgets["Count"].SetActive(true);
    button_InventoryResources->image().tint = kWhite;
    button_InventoryItems->image().tint = kGrey;
    list_inventory_items->parent()->SetActive(true);
    list_inventory_resources->parent()->SetActive(false);
    RefreshBag();
    if (playSound) s_.audio.PlayInventory(0);
}

void InventoryWindow::OnResourceWindowOpenClicked(bool playSound) {
    widgets["Count"].SetActive(false);
    button_InventoryResources->image().tint = kGrey;
    button_InventoryItems->image().tint = kWhite;
    list_inventory_items->parent()->SetActive(false);
    list_inventory_resources->parent()->SetActive(true);
    RefreshResources();
    if (playSound) s_.audio.PlayInventory(0);
}

void InventoryWindow::RefreshBag() {
    refreshLog.emplace_back("bag");
    const int n = s_.inventory.itemsCount();
    while (childSlotsCount < n) CreateItemButton();
    for (Node* slot : list_inventory_items->children()) slot->SetActive(false);
    for (int k = 0; k < n; ++k) {
        const Item& item = *s_.inventory.items[static_cast<std::size_t>(k)];
        Node& slot = *list_inventory_items->child(static_cast<std::size_t>(k));
        slot.child(0)->image().sprite = item.icon;
        slot.child(1)->label().SetText(EnchantText(item.attackEnchant));
        slot.SetActive(true);
    }
    // The places the blacksmith holds are taken too: the count says so, and so do the wells.
    text_bagitems_limit->SetText(std::to_string(s_.inventory.placesTaken()) + "/" +
                                 std::to_string(s_.inventory.slotsMax));
    PlaceBagSlots();
}

void InventoryWindow::RefreshResources() {
    refreshLog.emplace_back("resources");
    int shown = 0;
    for (int i = 0; i < Inventory::kResourceCount; ++i) {
        Node& slot = *list_inventory_resources->child(static_cast<std::size_t>(i));
        const int count = s_.inventory.resources[static_cast<std::size_t>(i)];
        if (count <= 0) {
            slot.SetActive(false);
            continue;
        }
        slot.SetActive(true);
        slot.child(0)->image().sprite = s_.dataResources.IconOf(i);
        slot.child(1)->label().SetText(ShortNumberText(slot, count, 6));
        // The slots held close up, four to a row, so there are no holes.
        const float pitch = kResourceSlot.w + 24;
        slot.localPosition = {(static_cast<float>(shown % 4) - 1.5f) * pitch,
                              -widgets.box("ResourceList").h / 2 + kResourceSlot.h / 2 + 8 +
                                  static_cast<float>(shown / 4) * (kResourceSlot.h + 24),
                              0};
        ++shown;
    }
}

int InventoryWindow::BagButtonIndex() const {
    using I = ItemInfoWindow;
    if (window_BlackSmith && window_BlackSmith->shown()) return I::AddToBlacksmith;
    if (window_Enchanter && window_Enchanter->shown()) return I::AddEnchanter;
    if (window_Inventory_mini[5]->activeInHierarchy()) return I::AddDestruction;
    return I::Equip;
}

void InventoryWindow::OnBagItemClicked(int k) {
    if (k < 0 || k >= s_.inventory.itemsCount()) return;
    selectedItem = s_.inventory.items[static_cast<std::size_t>(k)];
    ShowItemInfo(selectedItem, BagButtonIndex());
}

void InventoryWindow::ShowItemInfo(const ItemPtr& item, int showButton) {
    window_Item_Info.Show();
    window_Item_Info.UpdateInfo(*item, showButton);
    s_.audio.PlayInventory(2);
}

void InventoryWindow::ShowResourceInfo(int resourceId, bool showUseButton) {
    window_Resource_Info.Show();
    window_Resource_Info.UpdateInfo(resourceId, showUseButton);
    s_.audio.PlayInventory(2);
}

void InventoryWindow::OnItemEquipmentClicked(int type) {
    const ItemPtr& item = s_.equipment.equipment.at(static_cast<std::size_t>(type));
    if (!item) return;
    selectedItem = item;
    ShowItemInfo(item, ItemInfoWindow::UnEquip);
}

void InventoryWindow::OnDestructionPlaceClicked(int place) {
    if (place < 0 || place >= static_cast<int>(s_.itemDestructor.items.size())) return;
    selectedItem = s_.itemDestructor.items[static_cast<std::size_t>(place)];
    ShowItemInfo(selectedItem, ItemInfoWindow::RemoveDestruction);
}

void InventoryWindow::OnItemSlotBlacksmithClicked(int slot) {
    if (!window_BlackSmith) return;
    ItemPtr item = window_BlackSmith->ItemInSlot(slot);
    if (!item) return;
    selectedItem = item;
    ShowItemInfo(item, ItemInfoWindow::RemoveFromBlacksmith);
}

void InventoryWindow::OnItemSlotEnchanterClicked() {
    if (!window_Enchanter) return;
    ItemPtr item = window_Enchanter->ItemInSlot(0);
    if (!item) return;
    selectedItem = item;
    ShowItemInfo(item, ItemInfoWindow::RemoveEnchanter);
}

void InventoryWindow::OnResourceSlotClicked(int id) {
    selectedResource = id;
    ShowResourceInfo(id, true);
}

void InventoryWindow::OnResourceSlotNoButtonClicked(int id) {
    selectedResource = id;
    ShowResourceInfo(id, false);
}

void InventoryWindow::OnEquipSelectedItemClicked() {
    if (!selectedItem) return;
    const bool worn = s_.equipment.EquipItem(selectedItem);
    RefreshBag();
    RefreshCharacteristics();
    CloseItemInfo();
    // A refused exchange (the bag could not take the item it replaces) leaves the slot as it was.
    if (worn) UpdateEquipSlot(*selectedItem);
    s_.audio.PlayInventory(7);
}

void InventoryWindow::OnUnEquipSelectedItemClicked() {
    if (!selectedItem) return;
    const Item::Type type = selectedItem->type;
    if (!s_.equipment.UnEquipItem(type)) return;
    RefreshCharacteristics();
    RefreshBag();
    RemoveEquipSlot(type);
    CloseItemInfo();
    s_.audio.PlayInventory(9);
}

void InventoryWindow::OnResourceUseSelectedClicked() {
    if (!s_.inventory.UseResource(selectedResource)) return;
    RefreshShownWindows();
    window_Resource_Info.Hide();
    s_.audio.PlayInventory(2);
}

void InventoryWindow::OnAddItemToDestroyClicked() {
    if (selectedItem && s_.itemDestructor.AddItem(selectedItem)) {
        RefreshShownWindows();
        s_.audio.PlayInventory(7);
    }
    CloseItemInfo();
}

void InventoryWindow::OnRemoveItemToDestroyClicked() {
    if (selectedItem && s_.itemDestructor.RemoveItem(selectedItem)) {
        RefreshShownWindows();
        s_.audio.PlayInventory(9);
    }
    CloseItemInfo();
}

void InventoryWindow::OnDestroyItemsClicked() {
    if (s_.itemDestructor.DestroyAllItems())
        RefreshShownWindows();
    else
        s_.feedback.ShowErrorNotEnough(Shortage::Unnamed);
}

void InventoryWindow::OnAddItemToBlacksmithClicked() {
    if (selectedItem && window_BlackSmith && window_BlackSmith->AddItem(selectedItem)) RefreshShownWindows();
    CloseItemInfo();
}

void InventoryWindow::OnRemoveItemFromBlacksmithClicked() {
    if (selectedItem && window_BlackSmith && window_BlackSmith->RemoveItem(selectedItem))
        RefreshShownWindows();
    CloseItemInfo();
}

void InventoryWindow::OnAddItemToEnchantClicked() {
    if (selectedItem && window_Enchanter && window_Enchanter->AddItem(selectedItem)) RefreshShownWindows();
    CloseItemInfo();
}

void InventoryWindow::OnRemoveItemFromEnchanterClicked() {
    if (selectedItem && window_Enchanter && window_Enchanter->RemoveItem(selectedItem)) RefreshShownWindows();
    CloseItemInfo();
}

// --- equipment and destruction ---------------------------------------------------------------

void InventoryWindow::UpdateEquipSlot(const Item& item) {
    const auto slot = static_cast<std::size_t>(item.type);
    eqquipedItemsIcons[slot]->SetActive(true);
    eqquipedItemsIcons[slot]->image().sprite = item.icon;
    equipEnchantLevel[slot]->SetText(EnchantText(item.attackEnchant));
}

void InventoryWindow::RemoveEquipSlot(Item::Type type) {
    const auto slot = static_cast<std::size_t>(type);
    eqquipedItemsIcons[slot]->SetActive(false);
    equipEnchantLevel[slot]->SetText("");
}

void InventoryWindow::RefreshEquipment() {
    for (const ItemPtr& item : s_.equipment.equipment)
        if (item) UpdateEquipSlot(*item);
}

void InventoryWindow::UpdateDestroyWindow() {
    refreshLog.emplace_back("page5");
    for (std::size_t i = 0; i < destroyIcons.size(); ++i) {
        destroyIcons[i]->SetActive(false);
        destroyEnchantLevel[i]->SetText("");
    }
    const auto& queued = s_.itemDestructor.items;
    for (std::size_t i = 0; i < queued.size() && i < destroyIcons.size(); ++i) {
        destroyIcons[i]->SetActive(true);
        destroyIcons[i]->image().sprite = queued[i]->icon;
        if (queued[i]->attackEnchant > 0)
            destroyEnchantLevel[i]->SetText(std::to_string(queued[i]->attackEnchant));
    }
    resourceCount->SetText(NumberFormat::Grouped(s_.itemDestructor.GetRewardValue(), s_.scene.language));
}

}  // namespace fw
