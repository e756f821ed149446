/*
 * Runs two trading windows, one for Midas and one for the shop. Each lays itself out from a table
 * of named widgets, binds its captions to the interface texts and hooks its buttons up in the
 * constructor. A click first tries to take the price or the offer, and once that succeeds the
 * offer's button is hidden. Midas's buttons come back each time his window opens, while the shop
 * remembers its sales in flags that outlast closing and are cleared when the visit is skipped.
 */
#include "ui/UI_NPC_Midas.h"

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

// Layout tables keep their columns.
// clang-format off

// One offer a row: the wood it gives, its price and its take button.
#define FW_OFFER(name, y, priceSprite)                                                               \
    {name "Wood", "Board", A::Top, {-170, y, 64, 64}, K::Picture, "icon_wood"},                       \
    {name "Amount", "Board", A::Top, {-60, y, 150, 50}, K::Text, nullptr, 36, Align::Left},           \
    {name "Price", "Board", A::Top, {40, y, 56, 56}, K::Picture, priceSprite},                         \
    {name, "Board", A::Top, {180, y - 14, 200, 84}, K::Button, nullptr, 30}

// Each offer expands to four rows whose names join the prefix and a suffix: "Free" gives
// "FreeWood", "FreeAmount", "FreePrice" and the button "Free" itself. The constructor looks
// widgets up by these names, so a renamed row must be renamed there too. Offers stand 100 apart,
// and the button sits 14 above its row to centre its taller box on the pictures.
constexpr Widget kMidas[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 620, 640}, K::Panel, "ui_panel"},
    {"Title", "Board", A::Top, {0, 40, 460, 60}, K::Text, nullptr, 42},
    {"Close", "Board", A::TopRight, {-6, 6, 88, 88}, K::Button, "ui_btn_close"},
    {"Portrait", "Board", A::Top, {0, 110, 150, 177}, K::Picture, "enc_midas"},
    FW_OFFER("Free", 320, ""),
    FW_OFFER("Ads", 420, "icon_ad"),
    FW_OFFER("Gems", 520, "icon_gems"),
};
#undef FW_OFFER

// Most rows hang from "Board" and move with it; only the running hero hangs from the skip button.
// The board's size is repeated in the constructor's call to Window, so a resize touches both
// places.
constexpr Widget kShop[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 660, 980}, K::Panel, "ui_panel_tall"},
    {"Title", "Board", A::Top, {0, 40, 480, 60}, K::Text, nullptr, 42},
    {"Close", "Board", A::TopRight, {-6, 6, 88, 88}, K::Button, "ui_btn_close"},
    // The premium set: a tier-3 item and resources for 7 gems.
    {"PremiumTitle", "Board", A::Top, {0, 120, 560, 44}, K::Text, nullptr, 34},
    {"PremiumItem", "Board", A::Top, {-230, 170, 80, 80}, K::Picture, "item_chest_2"},
    {"PremiumText", "Board", A::Top, {-30, 176, 310, 36}, K::Text, nullptr, 26},
    {"PremiumRes", "Board", A::Top, {-30, 216, 310, 36}, K::Text, nullptr, 26},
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
    {"Skip", "Board", A::BottomRight, {-40, -60, 120, 100}, K::Button},
    {"SkipIcon", "Skip", A::Centre, {0, -6, 60, 72}, K::Picture, "hero_run_a"},
};
// clang-format on
}  // namespace

MidasWindow::MidasWindow(EncounterServices& s, Midas& npc)
    : Window(s.scene, s.sprites, s.windows, "MidasWindow", A::Centre, {0, 0, 620, 640}, true, kMidas),
      midas(npc),
      s_(s) {
    s.texts.midasTitle = &widgets.text("Title");
    s.texts.midasTake0 = &widgets.text("Free");
    s.texts.midasTake1 = &widgets.text("Ads");
    s.texts.midasTake2 = &widgets.text("Gems");
    // The amounts are read once, here; a later change to the encounter's numbers would not reach
    // the labels.
    widgets.text("FreeAmount").SetText(std::to_string(npc.freeWood));
    widgets.text("AdsAmount").SetText(std::to_string(npc.adsWood));
    widgets.text("GemsAmount").SetText(std::to_string(npc.gemsWood));
    freeButton = &widgets["Free"];
    adsButton = &widgets["Ads"];
    gemButton = &widgets["Gems"];
    widgets["Close"].button().AddListener([this] { OnCloseClicked(); });
    freeButton->button().AddListener([this] { OnTakeWoodFreeClicked(); });
    adsButton->button().AddListener([this] { OnTakeWoodAdsClicked(); });
    gemButton->button().AddListener([this] { OnTakeWoodGemsClicked(); });
}

void MidasWindow::OpenWindow() {
    ResetWindow();
    // The callback may be unset, and calling an empty std::function throws.
    if (s_.closeInventory) s_.closeInventory();
    Show();
    s_.audio.PlayMidasOpen();
}

void MidasWindow::ResetWindow() {
    freeButton->SetActive(true);
    adsButton->SetActive(true);
    gemButton->SetActive(true);
}

void MidasWindow::OnTakeWoodFreeClicked() {
    freeButton->SetActive(false);
    midas.TakeWoodFree();
    s_.audio.PlayInventory(1);
}

// The wood is paid in the success callback alone. The close callback hides the button without
// paying, so a video that ends there still uses up the offer for this visit. Both callbacks
// capture this window, which must still exist when the video reports back.
void MidasWindow::OnTakeWoodAdsClicked() {
    s_.ads.ShowAds(
        ManagerAds::AdsUnit::Npc, [this] { SuccessAdsReward(); }, [this] { CloseAdsCallback(); });
}

void MidasWindow::SuccessAdsReward() {
    midas.TakeWoodAds();
    adsButton->SetActive(false);
    s_.audio.PlayInventory(1);
}

void MidasWindow::CloseAdsCallback() {
    adsButton->SetActive(false);
}

void MidasWindow::OnTakeWoodGemsClicked() {
    // A refused payment leaves the button in place and plays nothing, so the player can try again
    // while the window is open.
    if (!midas.TakeWoodGems()) return;
    gemButton->SetActive(false);
    s_.audio.PlayInventory(1);
}

// Unlike the shop's close, this one also ends the visit, and every way of closing through Close()
// comes here as well.
void MidasWindow::OnCloseClicked() {
    Hide();
    midas.SkipNpc();
    s_.audio.PlayClose();
}

ShopWindow::ShopWindow(EncounterServices& s)
    : Window(s.scene, s.sprites, s.windows, "ShopWindow", A::Centre, {0, 0, 660, 980}, true, kShop), s_(s) {
    s.texts.shopTitleProfit = &widgets.text("Title");
    s.texts.shopTitlePremSet = &widgets.text("PremiumTitle");
    s.texts.shopRandomTier3 = &widgets.text("PremiumText");
    s.texts.shopBuy15 = &widgets.text("Premium");
    s.texts.shopTitleBestSwap = &widgets.text("SwapTitle");
    s.texts.shopSwap = &widgets.text("Swap");
    s.texts.shopRandomTier2 = &widgets.text("Tier2Title");
    s.texts.shopBuy5000 = &widgets.text("Tier2");
    // Written by hand: these four numbers must match the resource amounts granted in
    // OnBuyPremiumClicked. The prices below come from the constants the purchases charge, so they
    // follow by themselves.
    widgets.text("PremiumRes").SetText("15 / 15 / 15 / 25");
    widgets.text("PremiumPrice").SetText(std::to_string(kPremiumGems));
    widgets.text("SwapText").SetText(std::to_string(kSwapWood));
    widgets.text("Tier2Price").SetText(std::to_string(kItemWood));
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

// The used flags are left alone here, so reopening the window during a visit does not bring back
// an offer already bought. UpdateWindow has the last word on the skip button, showing it only
// while the visit's pass is active.
void ShopWindow::ShowWindow(Shop& _shopNPC) {
    shopNPC = &_shopNPC;
    Show();
    skipNpcButton->SetActive(true);
    UpdateWindow();
    s_.audio.PlayShopOpen();
}

void ShopWindow::UpdateWindow() {
    buttonPremium->SetActive(!buttonUsedPremium);
    buttonSwap->SetActive(!buttonUsedSwap);
    buttonTier2->SetActive(!buttonUsedTier2);
    // Before the first ShowWindow there is no shop to ask, and the button stays hidden.
    skipNpcButton->SetActive(shopNPC && shopNPC->OnTargetPassed.active());
}

// Tiers count from zero here: the premium set's tier-3 item is asked for with 2, the tier-2 item
// with 1.
ItemPtr ShopWindow::RandomItem(int tier) {
    return s_.itemCreator.CreateRandomItem(tier,
                                          static_cast<Item::Type>(s_.random.RangeInt(0, Item::kTypeCount)));
}

void ShopWindow::OnBuyPremiumClicked() {
    // Room is checked before the payment, because the price is taken in the next step and nothing
    // here gives it back.
    if (s_.inventory.FreeSlotsCount() <= 0) {
        s_.itemFeedback.ShowErrorInventoryIsFull();
        return;
    }
    // RemoveCurrency is both the test and the payment: on false the purchase stops before anything
    // is granted or marked as used. The refusal is written to the log, and the window stays as it
    // was.
    if (!s_.character.RemoveCurrency(Currency::Gems, kPremiumGems)) {
        s_.log.Log("Недостаточно гемов для покупки!");
        return;
    }
    s_.inventory.AddItem(RandomItem(2), true);
    s_.inventory.AddResource(0, 15, true);
    s_.inventory.AddResource(1, 15, true);
    s_.inventory.AddResource(2, 15, true);
    s_.inventory.AddResource(3, 25, true);
    buttonUsedPremium = true;
    UpdateWindow();
    // The bag has changed, so bag windows open beside the shop need redrawing.
    if (s_.updateActiveWindows) s_.updateActiveWindows();
}

void ShopWindow::OnSwapGemToWoodClicked() {
    // No free slot is needed, as both sides of the swap are currencies on the character: 1 gem
    // out, 22000 wood in.
    if (!s_.character.RemoveCurrency(Currency::Gems, kSwapGems)) return;
    s_.character.AddCurrency(Currency::Wood, kSwapWood, false);
    buttonUsedSwap = true;
    UpdateWindow();
    s_.audio.PlayInventory(1);
}

void ShopWindow::OnBuyItemTier2Clicked() {
    // Same order as the premium set: room, payment, item, flag. The price is wood this time.
    if (s_.inventory.FreeSlotsCount() <= 0) {
        s_.itemFeedback.ShowErrorInventoryIsFull();
        return;
    }
    if (!s_.character.RemoveCurrency(Currency::Wood, kItemWood)) {
        s_.log.Log("Недостаточно дерева для покупки!");
        return;
    }
    s_.inventory.AddItem(RandomItem(1), true);
    buttonUsedTier2 = true;
    UpdateWindow();
    if (s_.updateActiveWindows) s_.updateActiveWindows();
}

void ShopWindow::OnSkipNpcClicked() {
    // The order of the tests matters: SkipNpc acts, so it is reached only with the button showing
    // and a shop set. Its result tells whether this call ended the visit, which keeps a second
    // click or a location switch from repeating the steps below.
    if (skipNpcButton->activeSelf() && shopNPC && shopNPC->SkipNpc()) {
        skipNpcButton->SetActive(false);
        if (s_.updateActiveWindows) s_.updateActiveWindows();
        // Cleared for the next visit; the offer buttons themselves return when ShowWindow next
        // runs UpdateWindow.
        buttonUsedPremium = buttonUsedSwap = buttonUsedTier2 = false;
    }
    s_.audio.PlayClose();
}

void ShopWindow::OnCloseClicked() {
    Hide();
    s_.audio.PlayClose();
}

}  // namespace fw
