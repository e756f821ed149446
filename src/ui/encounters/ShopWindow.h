#pragma once

#include "encounters/Shop.h"
#include "items/Item.h"
#include "ui/EncounterServices.h"

namespace fw {

// The shop's window: a premium set for 7 gems, 22000 wood for a gem and a tier-2 item for 5000 wood,
// each once a visit. The skip lets the hero run on; closing only hides the window.
class ShopWindow final : public Window {
public:
    static constexpr int kPremiumGems = 7;
    static constexpr int kSwapGems = 1;
    static constexpr int kSwapWood = 22000;
    static constexpr int kItemWood = 5000;

    explicit ShopWindow(EncounterServices& s);

    void ShowWindow(Shop& _shopNPC);
    void UpdateWindow();
    void OnBuyPremiumClicked();
    void OnSwapGemToWoodClicked();
    void OnBuyItemTier2Clicked();
    // Ends the visit once; a skip after the visit has ended only plays the close sound.
    void OnSkipNpcClicked();
    void OnCloseClicked();
    void Close() override { OnCloseClicked(); }

    Node* skipNpcButton = nullptr;
    Shop* shopNPC = nullptr;
    Node* buttonPremium = nullptr;
    Node* buttonSwap = nullptr;
    Node* buttonTier2 = nullptr;
    bool buttonUsedPremium = false, buttonUsedSwap = false, buttonUsedTier2 = false;

private:
    ItemPtr RandomItem(int tier);
    EncounterServices& s_;
};

}  // namespace fw
