#pragma once

#include "encounters/Midas.h"
#include "ui/EncounterServices.h"

namespace fw {

// Midas's window: wood for nothing, for a video and for a gem, each once a visit. Closing it lets
// the hero run on.
class MidasWindow final : public Window {
public:
    MidasWindow(EncounterServices& s, Midas& midas);

    void OpenWindow();
    void ResetWindow();
    void OnTakeWoodFreeClicked();
    void OnTakeWoodAdsClicked();
    void SuccessAdsReward();
    void CloseAdsCallback();
    void OnTakeWoodGemsClicked();
    void OnCloseClicked();
    void Close() override { OnCloseClicked(); }

    Node* freeButton = nullptr;
    Node* adsButton = nullptr;
    Node* gemButton = nullptr;
    Midas& midas;

private:
    EncounterServices& s_;
};

}  // namespace fw
