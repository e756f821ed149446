#pragma once

#include <array>
#include <memory>

#include "encounters/Blacksmith.h"
#include "ui/encounters/BagPicker.h"
#include "ui/EncounterServices.h"

namespace fw {

// The blacksmith's window: three merge slots, the merge for wood and the one for a video (once a
// visit), the skip that lets the hero run on, and the bag's items to put into the slots. Closing it
// only hides it; a tap on attack at the blacksmith opens it again.
class BlacksmithWindow final : public Window {
public:
    BlacksmithWindow(EncounterServices& s, Blacksmith& blacksmith);

    void ShowWindow();
    void UpdateWindow();
    // What the item window's add and remove buttons call; a tap on a bag cell or a filled slot too.
    bool AddItem(const ItemPtr& item);
    bool RemoveItem(const ItemPtr& item);
    // The item waiting in merge slot `slot`, or none; the bag window's slot clicks ask it.
    ItemPtr ItemInSlot(int slot) const {
        const auto k = static_cast<std::size_t>(slot);
        return k < blacksmith.itemsToMerge.size() ? blacksmith.itemsToMerge[k] : nullptr;
    }
    // The bag beside it closed: this window goes too; the hero still waits at the blacksmith.
    void CloseWithInventory() { Hide(); }
    void OnMergeItemsWoodClicked();
    void OnMergeItemsAdsClicked();
    void SuccessAds();
    void ClosedAds();
    // Once a visit: a skip after the visit has ended does nothing.
    void OnSkipNpcClicked();
    void ResetWindow();
    void OnCloseClicked();
    void Close() override { OnCloseClicked(); }

    std::array<Node*, Blacksmith::kSlots> slotIcons{};
    std::array<Label*, Blacksmith::kSlots> text_enchantLevel{};
    Node* skipNpcButton = nullptr;
    Node* mergeResultIcon = nullptr;
    Node* buttonAds = nullptr;
    bool adsUsed = false;
    Blacksmith& blacksmith;

private:
    void Created(const ItemPtr& item);
    EncounterServices& s_;
    std::unique_ptr<BagPicker> bag_;
};

}  // namespace fw
