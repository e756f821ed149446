#pragma once

#include "encounters/Shop.h"
#include "items/Item.h"
#include "ui/EncounterServices.h"

namespace fw {

// The shop's window: shows the shop's offers and forwards the taps. The skip and the red cross both
// end the visit and the hero runs on.
class ShopWindow final : public Window {
public:
    explicit ShopWindow(EncounterServices& s);

    void ShowWindow(Shop& _shopNPC);
    void UpdateWindow();
    void OnBuyPremiumClicked();
    void OnSwapGemToWoodClicked();
    void OnBuyItemTier2Clicked();
    // Ends the visit once and puts the window away; after the visit only the close sound plays.
    void OnSkipNpcClicked();
    void OnCloseClicked();
    void Close() override { OnCloseClicked(); }

    Node* skipNpcButton = nullptr;
    Shop* shopNPC = nullptr;
    Node* buttonPremium = nullptr;
    Node* buttonSwap = nullptr;
    Node* buttonTier2 = nullptr;

private:
    void Bought(bool done);
    EncounterServices& s_;
};

}  // namespace fw
