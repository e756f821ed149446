/*
 * Offers wood in three ways, free, for a video and for gems, and leaves the bookkeeping to Midas,
 * whose taken flags decide which buttons show. The free and gem takes finish within the tap, while
 * the video take finishes later in a callback. ResetWindow rebuilds the rows from the flags and
 * from whether videos exist, so it can be called again at any time after construction.
 */
#include "ui/encounters/MidasWindow.h"
#include "ui/NumberText.h"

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

constexpr Widget kMidas[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 620, 640}, K::Panel, "ui_panel"},
    {"Title", "Board", A::Top, {0, 40, 420, 60}, K::Text, nullptr, 42},
    {"Close", "Board", A::TopRight, {-6, 6, 88, 88}, K::Button, "ui_btn_close"},
    {"Portrait", "Board", A::Top, {0, 110, 150, 177}, K::Picture, "enc_midas"},
    FW_OFFER("Free", 320, ""),
    FW_OFFER("Ads", 420, "icon_ad"),
    FW_OFFER("Gems", 520, "icon_gems"),
};
#undef FW_OFFER

}  // namespace

MidasWindow::MidasWindow(EncounterServices& s, Midas& npc)
    : Window(s.scene, s.sprites, s.windows, "MidasWindow", A::Centre, {0, 0, 620, 640}, true, kMidas),
      midas(npc),
      s_(s) {
    KeepClearOf({"Title", "Close", "FreeAmount", "Free", "AdsAmount", "Ads", "GemsAmount", "Gems"});
    s.texts.midasTitle = &widgets.text("Title");
    s.texts.midasTake0 = &widgets.text("Free");
    s.texts.midasTake1 = &widgets.text("Ads");
    s.texts.midasTake2 = &widgets.text("Gems");
    // The amounts are written once, here; ResetWindow does not refresh them.
    widgets.text("FreeAmount").SetText(NumberText(node, npc.freeWood));
    widgets.text("AdsAmount").SetText(NumberText(node, npc.adsWood));
    widgets.text("GemsAmount").SetText(NumberText(node, npc.gemsWood));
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
    Show();
    midas.visit().Opened();
    s_.audio.PlayMidasOpen();
}

void MidasWindow::ResetWindow() {
    // Without videos the video's row is left out and the other two share the room.
    const bool videos = !s_.ads.NoVideos();
    // The video's button is missing from this list because it also depends on adsTaken and is set
    // further down.
    for (const char* row : {"AdsWood", "AdsAmount", "AdsPrice"}) widgets[row].SetActive(videos);
    // The rows are laid out at 320, 420 and 520. Without the middle one, the free row moves down
    // to 360 and the gem row up to 480. The shift counts from the laid-out place, so repeated
    // calls do not add up and a zero shift restores the row.
    for (const char* row : {"FreeWood", "FreeAmount", "FreePrice", "Free"})
        widgets.MoveFromLaidOut(row, {0, videos ? 0.f : 40.f});
    for (const char* row : {"GemsWood", "GemsAmount", "GemsPrice", "Gems"})
        widgets.MoveFromLaidOut(row, {0, videos ? 0.f : -40.f});
    freeButton->SetActive(!midas.freeTaken);
    adsButton->SetActive(videos && !midas.adsTaken);
    gemButton->SetActive(!midas.gemsTaken);
}

void MidasWindow::OnTakeWoodFreeClicked() {
    if (!midas.TakeWoodFree()) return;
    freeButton->SetActive(false);
    s_.audio.PlayInventory(1);
}

void MidasWindow::OnTakeWoodAdsClicked() {
    // Checked before the video starts, so that nobody watches one for wood that can no longer be
    // taken. The visit may still end during the video, which is why SuccessAdsReward asks Midas
    // again.
    if (!midas.visit().open() || midas.adsTaken) return;
    s_.ads.ShowAds(
        RewardedVideos::AdsUnit::Npc, [this] { SuccessAdsReward(); }, [this] { CloseAdsCallback(); });
}

void MidasWindow::SuccessAdsReward() {
    // A reward that arrives after the visit ended pays nothing.
    if (!midas.TakeWoodAds()) return;
    adsButton->SetActive(false);
    s_.audio.PlayInventory(1);
}

// Redraws from the flags: the video's button stays if no reward was taken and goes if one was.
void MidasWindow::CloseAdsCallback() {
    midas.AdsClosed();
    ResetWindow();
}

void MidasWindow::OnTakeWoodGemsClicked() {
    if (!midas.TakeWoodGems()) return;
    gemButton->SetActive(false);
    s_.audio.PlayInventory(1);
}

void MidasWindow::OnCloseClicked() {
    // The window is hidden before Midas is told to move on, as the skip lets the hero run.
    Hide();
    midas.SkipNpc();
    s_.audio.PlayClose();
}

}  // namespace fw
