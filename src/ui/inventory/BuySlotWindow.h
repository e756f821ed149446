#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/inventory/InventoryServices.h"

namespace fw {

// Buys one more bag slot for gems.
class BuySlotWindow final : public Window {
public:
    BuySlotWindow(InventoryServices& s);
    void OnOpenWindowClicked();
    void OnCloseClicked() { Hide(); }
    void OnBuySlotClicked();
    void Redraw();

    Label* text_GemsPrice;
    Label* text_Slots;

private:
    Inventory& inventory_;
    GameAudio& audio_;
};

}  // namespace fw
