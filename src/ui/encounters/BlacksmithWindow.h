#pragma once

#include <array>
#include <memory>

#include "encounters/Blacksmith.h"
#include "ui/encounters/BagPicker.h"
#include "ui/EncounterServices.h"

namespace fw {

// The blacksmith's window: three merge slots, the merge for wood and the one for a video (once a
// visit), and the bag's items to put into the slots. The skip and the red cross both return the
// waiting items and let the hero run on.
class BlacksmithWindow final : public Window {
public:
    BlacksmithWindow(EncounterServices& s, Blacksmith& blacksmith);

    void ShowWindow();
    void UpdateWindow();
    // Redraws when the bag changed while the window is open (a drop, a potion, the other window).
    void RefreshIfBagChanged() {
        if (shown() && bag_->Stale(BagShown())) UpdateWindow();
    }
    // What the item window's add and remove buttons call; a tap on a bag cell or a filled slot too.
    bool AddItem(const ItemPtr& item);
    bool RemoveItem(const ItemPtr& item);
    // The item waiting in merge slot `slot`, or none; the bag window's slot clicks ask it.
    ItemPtr ItemInSlot(int slot) const {
        const auto k = static_cast<std::size_t>(slot);
        return k < blacksmith.itemsToMerge.size() ? blacksmith.itemsToMerge[k] : nullptr;
    }
    // The bag beside it closed: this window goes too; the hero still waits at the blacksmith, whose
    // window a tap on attack brings back.
    void CloseWithInventory() {
        Hide();
        blacksmith.OnTargetPassed.Hidden();
    }
    void OnMergeItemsWoodClicked();
    void OnMergeItemsAdsClicked();
    void SuccessAds();
    void ClosedAds();
    // Returns the waiting items, puts the window away and passes the blacksmith, once a visit.
    void OnSkipNpcClicked();
    void ResetWindow();
    // Writes the rule in the language's words in two lines, broken before its arrow: what goes in
    // over what comes out, in every language alike.
    void RefreshRule();
    void OnCloseClicked();
    void Close() override { OnCloseClicked(); }

    std::array<Node*, Blacksmith::kSlots> slotIcons{};
    std::array<Label*, Blacksmith::kSlots> text_enchantLevel{};
    Node* skipNpcButton = nullptr;
    Node* mergeResultIcon = nullptr;
    Node* buttonAds = nullptr;
    bool adsUsed = false;
    Blacksmith& blacksmith;

    // How long a merge's item stands in the result slot before it goes to the bag (game seconds).
    static constexpr float kResultMoment = 1.2f;
    // The item made and shown in the result slot, not yet told of nor shown in the bag; none after.
    const ItemPtr& madeItem() const { return made_; }

private:
    void Created(const ItemPtr& item);
    // The made item goes to the bag: told of, in the bag's cells, out of the result slot.
    void ToBag();
    // The bag's items as the window's cells show them: all but the item still in the result slot.
    const std::vector<ItemPtr>& BagShown();
    ItemPtr made_;
    std::vector<ItemPtr> bagShown_;
    EncounterServices& s_;
    std::unique_ptr<BagPicker> bag_;
};

}  // namespace fw
