/*
 * Shows three chests and turns each tap into a request to a Chest object, which decides the
 * outcome. Opening the window resets the widgets first, so nothing from an earlier visit stays on
 * screen. If the chest reports that it opened, its icon and count are copied into the widgets and
 * price tags appear at the chests still closed. Closing hides the window and then tells the chest.
 */
#include "ui/encounters/ChestWindow.h"
namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

// Layout tables keep their columns.
// clang-format off

// Three chests side by side, each with its reward over it, the amount under it, the price tag and
// the open button.
#define FW_CHEST(i, x)                                                                  \
    {"Chest" #i, "Board", A::Centre, {x, -70, 190, 190}, K::Picture, "ui_chest"},        \
    {"Reward" #i, "Board", A::Centre, {x, -90, 100, 100}, K::Picture, ""},               \
    {"Count" #i, "Board", A::Centre, {x, 50, 190, 44}, K::Text, nullptr, 34},            \
    {"Price" #i, "Board", A::Centre, {x, 100, 120, 48}, K::Group},                       \
    {"PriceIcon" #i, "Price" #i, A::Left, {0, 0, 44, 44}, K::Picture, "icon_gems"},      \
    {"PriceText" #i, "Price" #i, A::Right, {0, 0, 64, 44}, K::Text, nullptr, 32, Align::Left}, \
    {"Open" #i, "Board", A::Centre, {x, 180, 196, 80}, K::Button, nullptr, 30}

// The columns stand 214 apart and a chest is 190 wide, which leaves 24 between neighbours. The
// digit pasted onto each name must match what RowName builds in the constructor.
constexpr Widget kLayout[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 680, 600}, K::Panel, "ui_panel_wide"},
    {"Title", "Board", A::Top, {0, 44, 520, 60}, K::Text, nullptr, 42},
    {"Close", "Board", A::TopRight, {-6, 6, 88, 88}, K::Button, "ui_btn_close"},
    FW_CHEST(0, -214),
    FW_CHEST(1, 0),
    FW_CHEST(2, 214),
};
#undef FW_CHEST
// clang-format on
}  // namespace

ChestWindow::ChestWindow(EncounterServices& s, Chest& npc)
    : Window(s.scene, s.sprites, s.windows, "ChestWindow", A::Centre, {0, 0, 680, 600}, true, kLayout),
      chest(npc),
      s_(s),
      closedSprite_(s.sprites.Id("ui_chest")),
      openSprite_(s.sprites.Id("enc_chest_open")) {
    KeepClearOf({"Title", "Close", "Count0", "Count1", "Count2", "Open0", "Open1", "Open2"});
    s.texts.chestSelection = &widgets.text("Title");
    // Addresses of the three caption fields in the texts object, so that the loop can store the
    // label of row i in the right one.
    Label** openCaptions[] = {&s.texts.chestOpenBy0, &s.texts.chestOpenBy1, &s.texts.chestOpenBy2};
    const std::string price = std::to_string(gemsPrice);
    for (int i = 0; i < kChests; ++i) {
        const auto k = static_cast<std::size_t>(i);
        iconSlots[k] = &widgets[RowName("Reward", i)];
        textCount[k] = &widgets.text(RowName("Count", i));
        chests[k] = &widgets[RowName("Chest", i)];
        buttonsBuy[k] = &widgets[RowName("Price", i)];
        buttonsOpen[k] = &widgets[RowName("Open", i)];
        widgets.text(RowName("PriceText", i)).SetText(price);
        *openCaptions[k] = &widgets.text(RowName("Open", i));
        // The index is captured by value, because the loop variable is gone by the time a tap
        // comes.
        buttonsOpen[k]->button().AddListener([this, i] { OnOpenChestClicked(i); });
        // The chest itself opens at a tap too, as a player expects.
        chests[k]->button().size = {190, 190};
        chests[k]->button().AddListener([this, i] { OnOpenChestClicked(i); });
    }
    widgets["Close"].button().AddListener([this] { OnCloseClicked(); });
    ResetWindow();
}

void ChestWindow::OpenWindow() {
    ResetWindow();
    Show();
    s_.audio.PlayChest(1);
}

// Resets only the widgets; which chests are open is the Chest's state and is left alone. The price
// tags start hidden.
void ChestWindow::ResetWindow() {
    for (std::size_t i = 0; i < kChests; ++i) {
        buttonsBuy[i]->SetActive(false);
        chests[i]->image().sprite = closedSprite_;
        chests[i]->button().interactable = true;
        iconSlots[i]->SetActive(false);
        textCount[i]->SetText("");
        buttonsOpen[i]->SetActive(true);
    }
}

void ChestWindow::OnOpenChestClicked(int chestId) {
    // Any other answer leaves the window as it was, without a sound or a redraw.
    if (chest.Open(chestId) != Chest::Opening::Opened) return;
    UpdateAndGetReward(chestId);
    s_.audio.PlayChest(0);
    // Runs after the opening so that chestOpened is current: if chest 1 is the first opened, the
    // tags show at 0 and 2.
    for (std::size_t i = 0; i < kChests; ++i) buttonsBuy[i]->SetActive(!chest.chestOpened[i]);
}

void ChestWindow::UpdateAndGetReward(int chestId) {
    const auto k = static_cast<std::size_t>(chestId);
    iconSlots[k]->image().sprite = chest.shownIcon[k];
    iconSlots[k]->SetActive(chest.shownIcon[k] != kNoSprite);
    textCount[k]->SetText(chest.shownCount[k]);
    chests[k]->image().sprite = openSprite_;
    // The picture is a second tap target, so hiding the open button alone would leave the chest
    // tappable.
    chests[k]->button().interactable = false;
    buttonsOpen[k]->SetActive(false);
    if (s_.updateActiveWindows) s_.updateActiveWindows();
}

void ChestWindow::OnCloseClicked() {
    // Hidden before the chest is told, so whatever follows from the closing finds this window
    // already away.
    Hide();
    chest.OnWindowClosed();
    s_.audio.PlayClose();
}

}  // namespace fw
