#pragma once

#include "encounters/RoadEncounters.h"
#include "ui/EncounterServices.h"

namespace fw {

// Midas's window: wood for nothing, for a video and for a gem, each once a visit. Closing it lets
// the hero run on.
class UI_NPC_Midas final : public Window {
public:
    UI_NPC_Midas(EncounterServices& s, NPC_Midas& midas);

    void OpenWindow();
    void ResetWindow();
    void Click_Button_TakeWoodFree();
    void Click_Button_TakeWoodAds();
    void SuccessAdsReward();
    void CloseAdsCallback();
    void Click_Button_TakeWoodGems();
    void Click_Button_Close_Window();
    void Close() override { Click_Button_Close_Window(); }

    Node* freeButton = nullptr;
    Node* adsButton = nullptr;
    Node* gemButton = nullptr;
    NPC_Midas& midas;

private:
    EncounterServices& s_;
};

// The shop's window: a premium set for 7 gems, 22000 wood for a gem and a tier-2 item for 5000 wood,
// each once a visit. The skip lets the hero run on; closing only hides the window.
class UI_NPC_Shop final : public Window {
public:
    static constexpr int kPremiumGems = 7;
    static constexpr int kSwapGems = 1;
    static constexpr int kSwapWood = 22000;
    static constexpr int kItemWood = 5000;

    explicit UI_NPC_Shop(EncounterServices& s);

    void ShowWindow(Shop& _shopNPC);
    void UpdateWindow();
    void Click_Button_BuyPremium();
    void Click_Button_SwapGemToWood();
    void Click_Button_BuyItemTier2();
    // Ends the visit once; a skip after the visit has ended only plays the close sound.
    void Click_Button_SkipNpc();
    void Click_Button_CloseWindow();
    void Close() override { Click_Button_CloseWindow(); }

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
