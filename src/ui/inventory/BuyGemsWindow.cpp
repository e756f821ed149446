#include "ui/inventory/BuyGemsWindow.h"
#include "ui/NumberText.h"

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

// The table lines up by column, so the formatter leaves it alone.
// clang-format off
constexpr Widget kBuyGemsLayout[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 560, 440}, K::Panel},
    {"WoodIcon", "Board", A::TopLeft, {60, 110, 80, 80}, K::Picture, "icon_wood"},
    {"Wood", "Board", A::TopLeft, {146, 120, 150, 60}, K::Text, nullptr, 40, Align::Left},
    {"GemsIcon", "Board", A::TopLeft, {330, 110, 80, 80}, K::Picture, "icon_gems"},
    {"Gems", "Board", A::TopLeft, {416, 120, 100, 60}, K::Text, nullptr, 40, Align::Left},
    {"Swap", "Board", A::Bottom, {0, -52, 300, 100}, K::Button, nullptr, 34},
    {"Close", "Board", A::TopRight, {-16, 16, 80, 80}, K::Button, "ui_btn_close"},
};
// clang-format on
}  // namespace

BuyGemsWindow::BuyGemsWindow(InventoryServices& s)
    : Window(s.scene, s.sprites, s.windows, "BuyGems", A::Centre, {0, 0, 560, 440}, true, kBuyGemsLayout),
      character_(s.character),
      audio_(s.audio) {
    ShowPrices();
    s.texts.swapGems = &widgets.text("Swap");
    Bind(widgets["Swap"], [this] { OnSwapWoodToGemsClicked(); });
    Bind(widgets["Close"], [this] { OnCloseClicked(); });
}

void BuyGemsWindow::ShowPrices() {
    widgets.text("Wood").SetText(NumberText(node, kWoodPrice));
    widgets.text("Gems").SetText(NumberText(node, kGems));
}

void BuyGemsWindow::OnOpenWindowClicked() {
    ShowPrices();
    Show();
    audio_.PlayInventory(2);
}

void BuyGemsWindow::OnCloseClicked() {
    Hide();
    audio_.PlayClose();
}

void BuyGemsWindow::OnSwapWoodToGemsClicked() {
    if (!character_.RemoveCurrency(Currency::Wood, kWoodPrice)) return;
    character_.AddCurrency(Currency::Gems, kGems, false);
    audio_.PlayInventory(1);
}

}  // namespace fw
