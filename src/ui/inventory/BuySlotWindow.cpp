#include "ui/inventory/BuySlotWindow.h"
#include "ui/NumberText.h"

#include "ui/Palette.h"

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

using namespace palette;

// The table lines up by column, so the formatter leaves it alone.
// clang-format off
constexpr Widget kAddInventoryLayout[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 560, 560}, K::Panel},
    {"Title", "Board", A::Top, {0, 44, 360, 60}, K::Text, nullptr, 42},
    {"Slot", "Board", A::Top, {-90, 124, 112, 112}, K::Picture, "ui_slot_locked"},
    {"Slots", "Board", A::Top, {70, 150, 170, 60}, K::Text, nullptr, 40, Align::Left},
    {"PlusOne", "Board", A::Top, {0, 250, 440, 52}, K::Text, nullptr, 32},
    {"GemsIcon", "Board", A::Top, {-44, 316, 52, 52}, K::Picture, "icon_gems"},
    {"GemsPrice", "Board", A::Top, {40, 314, 100, 56}, K::Text, nullptr, 36, Align::Left},
    {"Buy", "Board", A::Bottom, {0, -48, 300, 100}, K::Button, nullptr, 34},
    {"Close", "Board", A::TopRight, {-16, 16, 80, 80}, K::Button, "ui_btn_close"},
};
// clang-format on
}  // namespace

BuySlotWindow::BuySlotWindow(InventoryServices& s)
    : Window(s.scene, s.sprites, s.windows, "AddInventory", A::Centre, {0, 0, 560, 560}, true,
             kAddInventoryLayout),
      inventory_(s.inventory),
      audio_(s.audio) {
    text_GemsPrice = &widgets.text("GemsPrice");
    text_Slots = &widgets.text("Slots");
    widgets.text("Title").SetColor(kGold);
    s.texts.buySlotTitle = &widgets.text("Title");
    s.texts.buySlotPlusOne = &widgets.text("PlusOne");
    s.texts.buySlotAction = &widgets.text("Buy");
    widgets.text("PlusOne").SetColor(kGreen);
    Bind(widgets["Buy"], [this] { OnBuySlotClicked(); });
    Bind(widgets["Close"], [this] { OnCloseClicked(); });
}

void BuySlotWindow::OnOpenWindowClicked() {
    Show();
    Redraw();
    audio_.PlayInventory(2);
}

void BuySlotWindow::OnBuySlotClicked() {
    if (!inventory_.AddMaxSlot()) return;
    Redraw();
    audio_.PlayInventory(1);
}

void BuySlotWindow::Redraw() {
    text_Slots->SetText(std::to_string(inventory_.placesTaken()) + "/" + std::to_string(inventory_.slotsMax));
    text_GemsPrice->SetText(NumberText(node, inventory_.slotsBuyPrice));
}

}  // namespace fw
