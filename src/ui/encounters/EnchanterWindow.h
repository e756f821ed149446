#pragma once

#include <memory>

#include "encounters/Enchanter.h"
#include "ui/encounters/BagPicker.h"
#include "ui/EncounterServices.h"

namespace fw {

// The enchanter's window: the chosen item, its chance, the wood and gem tries, the video bonus (once
// a visit) and the bag's items to choose from. The skip and the red cross both let the hero run on.
class EnchanterWindow final : public Window {
public:
    EnchanterWindow(EncounterServices& s, Enchanter& enchanter);

    void ShowWindow();
    void UpdateWindow();
    // Redraws when the bag changed while the window is open (a drop, a potion, the other window).
    void RefreshIfBagChanged() {
        if (shown() && bag_->Stale(s_.inventory.items)) UpdateWindow();
    }
    // What the item window's add and remove buttons call; a tap on a bag cell or on the slot too.
    bool AddItem(const ItemPtr& item);
    bool RemoveItem();
    bool RemoveItem(const ItemPtr&) { return RemoveItem(); }
    ItemPtr ItemInSlot(int slot) const { return slot == 0 ? addedItem : nullptr; }
    // The bag beside it closed: this window goes too, and the choice is cleared.
    // Closed together with the bag, whose own close sound is the only one heard.
    void CloseWithInventory();
    void OnEnchantWoodClicked();
    void OnEnchantGemsClicked();
    void OnWatchAdsClicked();
    void AdsSuccessCallback();
    void AdsClosedCallback();
    // Puts the window away and passes the enchanter, once a visit.
    void OnSkipNpcClicked();
    void OnCloseClicked();
    void Close() override { OnCloseClicked(); }

    Label* text_Chance = nullptr;
    Node* icon_Slot = nullptr;
    Label* text_EnchantsCount = nullptr;
    Node* skipNpcButton = nullptr;
    Node* buttonAds = nullptr;
    bool adsWatched = false;
    ItemPtr addedItem;
    Enchanter& enchanter;
    int successes = 0, failures = 0;  // what the slot's flash showed, for the state

private:
    void Result(int result);
    EncounterServices& s_;
    std::unique_ptr<BagPicker> bag_;
};

}  // namespace fw
