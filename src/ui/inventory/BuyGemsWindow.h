#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/inventory/InventoryServices.h"

namespace fw {

// Swaps wood for gems at a fixed rate.
class BuyGemsWindow final : public Window {
public:
    static constexpr int kWoodPrice = 20000;
    static constexpr int kGems = 1;
    BuyGemsWindow(InventoryServices& s);
    void OnOpenWindowClicked();
    // The prices as the language in use writes them.
    void ShowPrices();
    void OnCloseClicked();
    void OnSwapWoodToGemsClicked();

private:
    Character& character_;
    GameAudio& audio_;
};

}  // namespace fw
