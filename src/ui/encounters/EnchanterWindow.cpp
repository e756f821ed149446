/*
 * Lets the player choose one bag item and try to enchant it for wood or gems, with a video offer
 * that adds to the chance. The choice is held twice, in addedItem here and in the Enchanter, and
 * the methods that change it keep both in step. UpdateWindow redraws the slot, the chance, the
 * title and the bag from that state, so each change is made first and drawn after. Both kinds of
 * try end in Result, which flashes the slot and plays the sound. Skipping ends the visit, while
 * closing together with the bag only hides the window.
 */
#include "ui/encounters/EnchanterWindow.h"
#include "ui/NumberText.h"
namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

// Layout tables keep their columns.
// clang-format off

constexpr Widget kLayout[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 640, 1040}, K::Panel, "ui_panel_tall"},
    {"Title", "Board", A::Top, {0, 44, 420, 56}, K::Text, nullptr, 38},
    {"Close", "Board", A::TopRight, {-6, 6, 88, 88}, K::Button, "ui_btn_close"},
    {"Slot", "Board", A::Top, {-150, 120, 140, 140}, K::Button, "ui_slot"},
    {"SlotIcon", "Slot", A::Centre, {0, 0, 128, 128}, K::Picture, ""},
    {"SlotLevel", "Slot", A::BottomRight, {-6, -4, 70, 34}, K::Text, nullptr, 28},
    {"BonusCaption", "Board", A::Top, {110, 120, 300, 40}, K::Text, nullptr, 28},
    {"BonusValue", "Board", A::Top, {110, 160, 300, 40}, K::Text, nullptr, 30},
    {"ChanceCaption", "Board", A::Top, {110, 206, 300, 40}, K::Text, nullptr, 28},
    {"Chance", "Board", A::Top, {110, 246, 300, 44}, K::Text, nullptr, 36},
    {"EnchantWood", "Board", A::Top, {-140, 310, 250, 92}, K::Button, nullptr, 30},
    {"WoodIcon", "Board", A::Top, {-214, 408, 36, 36}, K::Picture, "icon_wood"},
    {"WoodPrice", "Board", A::Top, {-150, 408, 80, 36}, K::Text, nullptr, 24, Align::Left},
    {"DustIcon", "Board", A::Top, {-90, 408, 36, 36}, K::Picture, "resource_3"},
    {"DustPrice", "Board", A::Top, {-44, 408, 40, 36}, K::Text, nullptr, 24, Align::Left},
    {"EnchantGem", "Board", A::Top, {140, 310, 250, 92}, K::Button, nullptr, 30},
    {"GemIcon", "Board", A::Top, {72, 408, 36, 36}, K::Picture, "icon_gems"},
    {"GemPrice", "Board", A::Top, {114, 408, 40, 36}, K::Text, nullptr, 24, Align::Left},
    {"GemDustIcon", "Board", A::Top, {170, 408, 36, 36}, K::Picture, "resource_3"},
    {"GemDustPrice", "Board", A::Top, {216, 408, 40, 36}, K::Text, nullptr, 24, Align::Left},
    {"GemBonus", "Board", A::Top, {140, 446, 200, 34}, K::Text, nullptr, 24},
    {"WatchAds", "Board", A::Top, {-140, 490, 250, 92}, K::Button, nullptr, 30},
    {"AdIcon", "WatchAds", A::Left, {20, -6, 48, 48}, K::Picture, "icon_ad"},
    {"Skip", "Board", A::Top, {200, 486, 136, 112}, K::Button},
    {"SkipIcon", "Skip", A::Centre, {0, -6, 52, 62}, K::Picture, "hero_run_a"},
    {"BagArea", "Board", A::Top, {0, 630, 0, 0}, K::Group},
};
// clang-format on
}  // namespace

EnchanterWindow::EnchanterWindow(EncounterServices& s, Enchanter& npc)
    : Window(s.scene, s.sprites, s.windows, "EnchanterWindow", A::Centre, {0, 0, 640, 1040}, true, kLayout),
      enchanter(npc),
      s_(s) {
    KeepClearOf({"Title", "Close", "Slot", "BonusCaption", "BonusValue", "ChanceCaption", "Chance", "EnchantWood",
                 "EnchantGem", "WatchAds"});
    // The texts object keeps the label's address; UpdateWindow later uses it to find the title's
    // own line again.
    s.texts.enchantInputItem = &widgets.text("Title");
    s.texts.enchantBonusAttack = &widgets.text("BonusCaption");
    s.texts.enchantChance = &widgets.text("ChanceCaption");
    s.texts.enchantUpgrade = &widgets.text("EnchantWood");
    s.texts.enchantUpgrade5 = &widgets.text("EnchantGem");
    s.texts.enchanterSkip = &SkipCaption(widgets);
    text_Chance = &widgets.text("Chance");
    icon_Slot = &widgets["SlotIcon"];
    text_EnchantsCount = &widgets.text("SlotLevel");
    skipNpcButton = &widgets["Skip"];
    buttonAds = &widgets["WatchAds"];
    // Prices and bonuses are written once here and UpdateWindow does not touch them. Both tries
    // show the same resource cost, from one constant.
    widgets.text("WoodPrice").SetText(NumberText(node, Enchanter::enchantWoodCost));
    widgets.text("GemPrice").SetText(NumberText(node, Enchanter::enchantGemsCost));
    widgets.text("DustPrice").SetText(NumberText(node, Enchanter::enchantResourceCost));
    widgets.text("GemDustPrice").SetText(NumberText(node, Enchanter::enchantResourceCost));
    widgets.text("GemBonus").SetText(Plus(npc.bonusByGems) + " %");
    widgets.text("WatchAds").SetText(Plus(npc.bonusByAds) + " %");
    // Each enchant level of a worn item adds 3 to Attack.
    widgets.text("BonusValue").SetText(Plus(Params::AttackBonusEnchant));  // Attack an enchant level adds
    widgets["Close"].button().AddListener([this] { OnCloseClicked(); });
    widgets["Slot"].button().AddListener([this] {
        // A tap on an empty slot does nothing; without the test it would still redraw and play the
        // removal sound.
        if (addedItem) RemoveItem();
    });
    widgets["EnchantWood"].button().AddListener([this] { OnEnchantWoodClicked(); });
    widgets["EnchantGem"].button().AddListener([this] { OnEnchantGemsClicked(); });
    buttonAds->button().AddListener([this] { OnWatchAdsClicked(); });
    skipNpcButton->button().AddListener([this] { OnSkipNpcClicked(); });
    bag_ = std::make_unique<BagPicker>(s.scene, s.sprites, widgets["BagArea"],
                                       Vec3{-2 * BagPicker::kCell, 50, 0},
                                       [this](const ItemPtr& item) { AddItem(item); });
    // Must come after the bag picker is made, because the redraw refreshes it through bag_.
    UpdateWindow();
}

void EnchanterWindow::ShowWindow() {
    Show();
    // Comes before the redraw, which reads open() to decide on the skip button, the video button
    // and the bag's cells.
    enchanter.OnTargetPassed.Opened();
    UpdateWindow();
    s_.audio.PlayInventory(6);
}

void EnchanterWindow::UpdateWindow() {
    const bool open = enchanter.OnTargetPassed.open();
    const bool videos = !s_.ads.NoVideos();
    skipNpcButton->SetActive(open);
    buttonAds->SetActive(videos && open && !adsWatched);
    // Without the video's offer beside it the skip stands alone in the middle of its row.
    widgets.MoveFromLaidOut("Skip", {videos ? 0.f : -200.f, 0});
    // The chosen item must still be in the bag (it may have been merged or destroyed meanwhile).
    if (addedItem && !s_.inventory.Contains(*addedItem)) {
        addedItem = nullptr;
        // Calls the enchanter directly, since this window's own RemoveItem would redraw from
        // within the redraw and play a sound.
        enchanter.RemoveItem();
    }
    if (addedItem) {
        icon_Slot->SetActive(true);
        icon_Slot->image().sprite = addedItem->icon;
        const int level = addedItem->attackEnchant;
        text_EnchantsCount->SetText(level > 0 ? Plus(level) : "");
        text_Chance->SetText(std::to_string(enchanter.CurrentChance()) + " %");
        widgets.text("Title").SetText(addedItem->name());  // the title names what is enchanted
    } else {
        icon_Slot->SetActive(false);
        text_EnchantsCount->SetText("");
        text_Chance->SetText("0 %");
        Label& title = widgets.text("Title");
        // The title may still hold the last item's name, so its line is looked up by the label and
        // written back. An empty line leaves the title as it is.
        const std::string& line = s_.texts.Text(s_.texts.LineOf(&title));
        if (!line.empty()) title.SetText(line);
    }
    // Items are compared by address, so an equal twin of the chosen one can still be picked. With
    // nothing chosen the pointer is null and matches no item, and once the visit is not open no
    // item passes.
    bag_->Refresh(s_.inventory.items, [this, open](const Item& item) { return open && &item != addedItem.get(); });
}

bool EnchanterWindow::AddItem(const ItemPtr& item) {
    // The order matters: the null test guards the dereference, and the enchanter is asked last
    // because its answer may change its own choice. A refusal leaves addedItem and the screen
    // untouched.
    if (!item || !s_.inventory.Contains(*item) || !enchanter.AddItem(item)) return false;
    addedItem = item;
    UpdateWindow();
    s_.audio.PlayInventory(7);
    return true;
}

bool EnchanterWindow::RemoveItem() {
    enchanter.RemoveItem();
    addedItem = nullptr;
    UpdateWindow();
    s_.audio.PlayInventory(9);
    return true;
}

void EnchanterWindow::Result(int result) {
    // A negative result means there is nothing to show, so neither counter moves and no sound
    // plays. Of the rest, 1 is a success and any other value a failure.
    if (result < 0) return;
    UpdateWindow();
    // The slot flashes green on a success and red on a failure.
    icon_Slot->image().tint = result == 1 ? Color{0.7f, 1, 0.7f, 1} : Color{1, 0.6f, 0.6f, 1};
    if (result == 1)
        ++successes;
    else
        ++failures;
    if (s_.updateActiveWindows) s_.updateActiveWindows();
    // Drops the timer of an earlier flash. Otherwise, with the delay of 0.6, a second try made 0.4
    // after the first would lose its colour after only 0.2.
    s_.scheduler.CancelAll(this);
    s_.scheduler.Invoke(this, 0.6f, [this] { icon_Slot->image().tint = Color{}; });
    if (result == 1)
        s_.audio.PlayChest(0);
    else
        s_.audio.PlayInventory(3);
}

void EnchanterWindow::OnEnchantWoodClicked() {
    Result(enchanter.EnchantByWood());
}
void EnchanterWindow::OnEnchantGemsClicked() {
    Result(enchanter.EnchantByGems());
}

void EnchanterWindow::OnWatchAdsClicked() {
    if (!enchanter.OnTargetPassed.open() || adsWatched) return;
    s_.ads.ShowAds(
        RewardedVideos::AdsUnit::Npc, [this] { AdsSuccessCallback(); }, [this] { AdsClosedCallback(); });
    AdsSuccessCallback();
}

void EnchanterWindow::AdsSuccessCallback() {
    // The bonus belongs to the visit it was taken in; a late reward after the skip grants nothing.
    if (adsWatched || !enchanter.visiting()) return;
    // The flag and the bonus are both set before the redraw, which hides the video button by the
    // flag and asks the enchanter for the chance again. The raised flag also stops a second call
    // from adding the bonus twice.
    adsWatched = true;
    enchanter.AddBonusAds();
    UpdateWindow();
}

void EnchanterWindow::AdsClosedCallback() {
    if (!enchanter.visiting()) return;
    adsWatched = true;
    UpdateWindow();
}

void EnchanterWindow::OnSkipNpcClicked() {
    // The window goes first: the pass may bring the hero straight on to the next encounter.
    Hide();
    addedItem = nullptr;
    // The location switch calls this too, so there may be no visit to pass; the window is then
    // hidden and the choice cleared, but the video flag stays.
    if (!enchanter.SkipNpc()) return;
    if (s_.updateActiveWindows) s_.updateActiveWindows();
    // The offer is renewed here and not in ShowWindow, because the window can be hidden and shown
    // again within one visit, which must not bring a used offer back.
    adsWatched = false;
    UpdateWindow();
}

// Does not call SkipNpc, so the visit goes on and the window can be shown again. No redraw is
// needed here, as ShowWindow does one.
void EnchanterWindow::CloseWithInventory() {
    Hide();
    enchanter.OnTargetPassed.Hidden();
    // Closing clears the choice, as closing the bag beside it does.
    addedItem = nullptr;
    enchanter.RemoveItem();
}

void EnchanterWindow::OnCloseClicked() {
    OnSkipNpcClicked();
    // Plays even when the skip found nothing to pass and returned early.
    s_.audio.PlayClose();
}

}  // namespace fw
