/*
 * Shows a shop's three offers and passes each tap to the Shop it was opened for, which decides
 * whether the purchase goes through. Unlike a window tied to one visitor, it gets its Shop in
 * ShowWindow and keeps a pointer to it without owning it. UpdateWindow is the one place that sets
 * prices and buttons, from the Shop's used flags and from whether the visit is open, so it follows
 * each successful purchase. Skipping and closing share one path that ends the visit.
 */
#include "ui/encounters/ShopWindow.h"
#include "ui/NumberText.h"

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

// The layout table keeps its columns.
// clang-format off
constexpr Widget kShop[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 660, 980}, K::Panel, "ui_panel_tall"},
    {"Title", "Board", A::Top, {0, 40, 440, 60}, K::Text, nullptr, 42},
    {"Close", "Board", A::TopRight, {-6, 6, 88, 88}, K::Button, "ui_btn_close"},
    // The premium set: a tier-3 item and resources for 7 gems.
    {"PremiumTitle", "Board", A::Top, {0, 120, 560, 44}, K::Text, nullptr, 34},
    {"PremiumItem", "Board", A::Top, {-230, 170, 80, 80}, K::Picture, "item_chest_2"},
    // Between the item's picture and the buy button, in two lines where the language needs them.
    {"PremiumText", "Board", A::Top, {-42, 166, 276, 64}, K::Text, nullptr, 26},
    {"PremiumRes", "Board", A::Top, {-42, 230, 276, 32}, K::Text, nullptr, 24},
    {"Premium", "Board", A::Top, {200, 170, 190, 80}, K::Button, nullptr, 28},
    {"PremiumGem", "Board", A::Top, {170, 254, 36, 36}, K::Picture, "icon_gems"},
    {"PremiumPrice", "Board", A::Top, {220, 254, 60, 36}, K::Text, nullptr, 26, Align::Left},
    // A gem for wood.
    {"SwapTitle", "Board", A::Top, {0, 330, 560, 44}, K::Text, nullptr, 34},
    {"SwapGem", "Board", A::Top, {-230, 390, 56, 56}, K::Picture, "icon_gems"},
    {"SwapWood", "Board", A::Top, {-120, 390, 56, 56}, K::Picture, "icon_wood"},
    {"SwapText", "Board", A::Top, {-10, 390, 160, 44}, K::Text, nullptr, 30},
    {"Swap", "Board", A::Top, {200, 376, 190, 80}, K::Button, nullptr, 28},
    // A tier-2 item for wood.
    {"Tier2Title", "Board", A::Top, {0, 500, 560, 44}, K::Text, nullptr, 34},
    {"Tier2Item", "Board", A::Top, {-230, 550, 80, 80}, K::Picture, "item_weapon_1"},
    {"Tier2Wood", "Board", A::Top, {-110, 562, 48, 48}, K::Picture, "icon_wood"},
    {"Tier2Price", "Board", A::Top, {-20, 562, 120, 44}, K::Text, nullptr, 30, Align::Left},
    {"Tier2", "Board", A::Top, {200, 550, 190, 80}, K::Button, nullptr, 28},
    {"Portrait", "Board", A::Bottom, {-120, -40, 240, 216}, K::Picture, "enc_shop"},
    {"Skip", "Board", A::BottomRight, {-40, -60, 136, 112}, K::Button},
    {"SkipIcon", "Skip", A::Centre, {0, -6, 52, 62}, K::Picture, "hero_run_a"},
};
// clang-format on
}  // namespace

ShopWindow::ShopWindow(EncounterServices& s)
    : Window(s.scene, s.sprites, s.windows, "ShopWindow", A::Centre, {0, 0, 660, 980}, true, kShop), s_(s) {
    KeepClearOf({"Title", "Close", "PremiumTitle", "Premium", "PremiumPrice", "SwapTitle", "Swap", "Tier2Title", "Tier2",
                 "Tier2Price"});
    // The shared texts keep pointers to these labels, so the labels must live as long as the texts
    // may write to them.
    s.texts.shopTitleProfit = &widgets.text("Title");
    s.texts.shopTitlePremSet = &widgets.text("PremiumTitle");
    s.texts.shopRandomTier3 = &widgets.text("PremiumText");
    widgets.text("PremiumText").wrap = true;
    s.texts.shopBuy15 = &widgets.text("Premium");
    s.texts.shopTitleBestSwap = &widgets.text("SwapTitle");
    s.texts.shopSwap = &widgets.text("Swap");
    s.texts.shopRandomTier2 = &widgets.text("Tier2Title");
    s.texts.shopBuy5000 = &widgets.text("Tier2");
    s.texts.shopSkip = &SkipCaption(widgets);
    // Fixed text, not read from Shop as the prices are; UpdateWindow leaves it alone.
    widgets.text("PremiumRes").SetText("15 / 15 / 15 / 25");
    skipNpcButton = &widgets["Skip"];
    buttonPremium = &widgets["Premium"];
    buttonSwap = &widgets["Swap"];
    buttonTier2 = &widgets["Tier2"];
    widgets["Close"].button().AddListener([this] { OnCloseClicked(); });
    buttonPremium->button().AddListener([this] { OnBuyPremiumClicked(); });
    buttonSwap->button().AddListener([this] { OnSwapGemToWoodClicked(); });
    buttonTier2->button().AddListener([this] { OnBuyItemTier2Clicked(); });
    skipNpcButton->button().AddListener([this] { OnSkipNpcClicked(); });
}

void ShopWindow::ShowWindow(Shop& _shopNPC) {
    // The Shop has to outlive this pointer, which is not cleared when the visit ends.
    shopNPC = &_shopNPC;
    Show();
    // Must come before UpdateWindow, which shows the buttons only while the visit is open.
    shopNPC->OnTargetPassed.Opened();
    UpdateWindow();
    s_.audio.PlayShopOpen();
}

void ShopWindow::UpdateWindow() {
    // Prices as the language in use writes them.
    widgets.text("PremiumPrice").SetText(NumberText(node, Shop::kPremiumGems));
    widgets.text("SwapText").SetText(NumberText(node, Shop::kSwapWood));
    widgets.text("Tier2Price").SetText(NumberText(node, Shop::kItemWood));
    // Without a Shop this is false, and the short-circuit in the lines below then keeps the null
    // pointer from being read. Once the visit is over, all four buttons are hidden, whatever has
    // been bought.
    const bool open = shopNPC && shopNPC->OnTargetPassed.open();
    buttonPremium->SetActive(open && !shopNPC->usedPremium);
    buttonSwap->SetActive(open && !shopNPC->usedSwap);
    buttonTier2->SetActive(open && !shopNPC->usedTier2);
    skipNpcButton->SetActive(open);
}

// Common end of the two item purchases. A refused one changes nothing; a completed one hides its
// spent button here and then has the other open windows refreshed, if that callback is set.
void ShopWindow::Bought(bool done) {
    if (!done) return;
    UpdateWindow();
    if (s_.updateActiveWindows) s_.updateActiveWindows();
}

void ShopWindow::OnBuyPremiumClicked() {
    if (shopNPC) Bought(shopNPC->BuyPremium());
}

void ShopWindow::OnSwapGemToWoodClicked() {
    // The swap does not go through Bought: it refreshes only this window and plays its own sound.
    if (!shopNPC || !shopNPC->SwapGemToWood()) return;
    UpdateWindow();
    s_.audio.PlayInventory(1);
}

void ShopWindow::OnBuyItemTier2Clicked() {
    if (shopNPC) Bought(shopNPC->BuyItemTier2());
}

void ShopWindow::OnSkipNpcClicked() {
    // The window goes first: the pass may bring the hero straight to the next encounter.
    Hide();
    // SkipNpc returns false when there is no visit left to end, for example on a second tap. The
    // refreshes are then left out and only the close sound follows.
    if (shopNPC && shopNPC->SkipNpc()) {
        UpdateWindow();
        if (s_.updateActiveWindows) s_.updateActiveWindows();
    }
    s_.audio.PlayClose();
}

// The cross and Close() end the visit just as the skip button does, so the window cannot be put
// away with the shop still waiting.
void ShopWindow::OnCloseClicked() { OnSkipNpcClicked(); }

}  // namespace fw
