#pragma once

#include <array>
#include <memory>

#include "encounters/NPC_Blacksmith.h"
#include "ui/BagPicker.h"
#include "ui/EncounterServices.h"

namespace fw {

// The blacksmith's window: three merge slots, the merge for wood and the one for a video (once a
// visit), the skip that lets the hero run on, and the bag's items to put into the slots. Closing it
// only hides it; a tap on attack at the blacksmith opens it again.
class UI_NPC_Blacksmith final : public Window {
public:
    UI_NPC_Blacksmith(EncounterServices& s, NPC_Blacksmith& blacksmith);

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
    void Click_Button_MergeItemsWood();
    void Click_Button_MergeItemsAds();
    void SuccessAds();
    void ClosedAds();
    // Once a visit: a skip after the visit has ended does nothing.
    void Click_Button_SkipNpc();
    void ResetWindow();
    void Click_Button_Close();
    void Close() override { Click_Button_Close(); }

    std::array<Node*, NPC_Blacksmith::kSlots> slotIcons{};
    std::array<Label*, NPC_Blacksmith::kSlots> text_enchantLevel{};
    Node* skipNpcButton = nullptr;
    Node* mergeResultIcon = nullptr;
    Node* buttonAds = nullptr;
    bool adsUsed = false;
    NPC_Blacksmith& blacksmith;

private:
    void Created(const ItemPtr& item);
    EncounterServices& s_;
    std::unique_ptr<BagPicker> bag_;
};

}  // namespace fw
