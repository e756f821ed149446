/*
 * Runs the blacksmith's window: items go from the bag cells into three slots, and a merge paid
 * with wood or a video turns them into one. Taps change the Blacksmith object first, and
 * UpdateWindow then redraws slots, bag and buttons from its state. A merged item passes through
 * Created, which keeps it in `made_` for the result slot until a timer or the next merge calls
 * ToBag. Skip and the close button both end the visit, which also renews the video offer.
 */
#include "ui/encounters/BlacksmithWindow.h"
#include "ui/NumberText.h"
namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

// Layout tables keep their columns.
// clang-format off

#define FW_SLOT(i, x)                                                                 \
    {"Slot" #i, "Board", A::Top, {x, 150, 120, 120}, K::Button, "ui_slot"},            \
    {"SlotIcon" #i, "Slot" #i, A::Centre, {0, 0, 108, 108}, K::Picture, ""},           \
    {"SlotLevel" #i, "Slot" #i, A::BottomRight, {-6, -4, 60, 32}, K::Text, nullptr, 26}

// Parents stand before their children, as Layout requires. The bag's third row ends 610 + 242 + 46
// = 898 below the board's top and Skip starts at 1060 - 44 - 112 = 904, so neither can move
// towards the other by more than 6.
constexpr Widget kLayout[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 640, 1060}, K::Panel, "ui_panel_tall"},
    {"Title", "Board", A::Top, {0, 38, 420, 56}, K::Text, nullptr, 42},
    // Two lines inside the board's frame with room to spare on either side (RefreshRule).
    {"Rule", "Board", A::Top, {0, 94, 540, 56}, K::Text, nullptr, 22},
    {"Close", "Board", A::TopRight, {-6, 6, 88, 88}, K::Button, "ui_btn_close"},
    FW_SLOT(0, -150), FW_SLOT(1, 0), FW_SLOT(2, 150),
    {"Result", "Board", A::Top, {0, 290, 130, 130}, K::Picture, "ui_slot"},
    {"ResultIcon", "Result", A::Centre, {0, 0, 120, 120}, K::Picture, ""},
    {"MergeWood", "Board", A::Top, {-140, 450, 250, 92}, K::Button, nullptr, 30},
    {"WoodIcon", "Board", A::Top, {-190, 548, 40, 40}, K::Picture, "icon_wood"},
    {"WoodPrice", "Board", A::Top, {-110, 548, 100, 40}, K::Text, nullptr, 28, Align::Left},
    {"MergeAds", "Board", A::Top, {140, 450, 250, 92}, K::Button, nullptr, 30},
    {"AdIcon", "MergeAds", A::Right, {-14, -6, 44, 44}, K::Picture, "icon_ad"},
    {"Skip", "Board", A::BottomRight, {-44, -44, 136, 112}, K::Button},
    {"SkipIcon", "Skip", A::Centre, {0, -6, 52, 62}, K::Picture, "hero_run_a"},
    {"BagArea", "Board", A::Top, {0, 610, 0, 0}, K::Group},
};
#undef FW_SLOT
// clang-format on
}  // namespace

BlacksmithWindow::BlacksmithWindow(EncounterServices& s, Blacksmith& npc)
    : Window(s.scene, s.sprites, s.windows, "BlacksmithWindow", A::Centre, {0, 0, 640, 1060}, true, kLayout),
      blacksmith(npc),
      s_(s) {
    // Must come before the first UpdateWindow, which may shift the wood rows: the boxes are
    // measured from the nodes' present places.
    KeepClearOf({"Title", "Rule", "Close", "Slot0", "Slot1", "Slot2", "Result", "MergeWood", "WoodPrice", "MergeAds"});
    s.texts.blackSmithTitle = &widgets.text("Title");
    // RefreshRule looks up its line by this label's address, so the label is registered before
    // that call.
    s.texts.blackSmithRule = &widgets.text("Rule");
    widgets.text("Rule").wrap = true;
    s.texts.blackSmithCreate5000 = &widgets.text("MergeWood");
    s.texts.blackSmithCreate = &widgets.text("MergeAds");
    s.texts.blackSmithSkip = &SkipCaption(widgets);
    widgets.text("WoodPrice").SetText(NumberText(node, Blacksmith::woodPrice));
    for (int i = 0; i < Blacksmith::kSlots; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Node& slot = widgets["Slot" + std::to_string(i)];
        slotIcons[k] = &widgets["SlotIcon" + std::to_string(i)];
        text_enchantLevel[k] = &widgets.text("SlotLevel" + std::to_string(i));
        slot.button().AddListener([this, k] {
            // An empty slot's button still answers, so the index is checked against the items
            // waiting.
            if (k < blacksmith.itemsToMerge.size()) RemoveItem(blacksmith.itemsToMerge[k]);
        });
    }
    blacksmith.announceMerges = false;
    skipNpcButton = &widgets["Skip"];
    mergeResultIcon = &widgets["ResultIcon"];
    buttonAds = &widgets["MergeAds"];
    widgets["Close"].button().AddListener([this] { OnCloseClicked(); });
    widgets["MergeWood"].button().AddListener([this] { OnMergeItemsWoodClicked(); });
    buttonAds->button().AddListener([this] { OnMergeItemsAdsClicked(); });
    skipNpcButton->button().AddListener([this] { OnSkipNpcClicked(); });
    const Vec3 bag = widgets["BagArea"].position();
    // Five columns of 96 starting at -2 * 96 run from -192 to 192, which centres the grid on the
    // board.
    bag_ = std::make_unique<BagPicker>(s.scene, s.sprites, widgets["BagArea"],
                                       Vec3{-2 * BagPicker::kCell, 50, 0},
                                       [this](const ItemPtr& item) { AddItem(item); });
    (void)bag;
    RefreshRule();
    UpdateWindow();
}

void BlacksmithWindow::RefreshRule() {
    Label& rule = widgets.text("Rule");
    std::string line = s_.texts.Text(s_.texts.LineOf(&rule));
    if (line.empty()) return;  // no key file read yet
    // A long rule broken wherever it fits leaves a word alone on its second line; at the arrow
    // each line is one half of the rule.
    static constexpr std::string_view kArrow = " \u2192";
    // The newline replaces the space in front of the first arrow, so "A → B" becomes "A" above "→
    // B". A line without an arrow is left to wrap.
    if (const auto at = line.find(kArrow); at != std::string::npos) line[at] = '\n';
    rule.SetText(line);
}

void BlacksmithWindow::ShowWindow() {
    Show();
    // The visit is marked open before the redraw, which reads that state to decide on the skip,
    // the video button and the bag.
    blacksmith.OnTargetPassed.Opened();
    UpdateWindow();
    s_.audio.PlayInventory(6);
}

void BlacksmithWindow::UpdateWindow() {
    const bool open = blacksmith.OnTargetPassed.open();
    // Without videos the wood rows move 140 right: the button goes from -140 to 0, its icon from
    // -190 to -50 and the price from -110 to 30.
    const bool videos = !s_.ads.NoVideos();
    buttonAds->SetActive(videos && open && !adsUsed);
    // Without videos the wood merge is the only one: it stands in the middle of its row.
    for (const char* row : {"MergeWood", "WoodIcon", "WoodPrice"})
        widgets.MoveFromLaidOut(row, {videos ? 0.f : 140.f, 0});
    // The result slot holds the merge's item for its moment, whatever else redraws the window.
    mergeResultIcon->SetActive(made_ != nullptr);
    if (made_) mergeResultIcon->image().sprite = made_->icon;
    // The skip belongs to a visit: once the hero has passed, there is nothing left to skip.
    skipNpcButton->SetActive(open);
    for (std::size_t i = 0; i < Blacksmith::kSlots; ++i) {
        const bool has = i < blacksmith.itemsToMerge.size();
        slotIcons[i]->SetActive(has);
        // Cleared first, so neither an emptied slot nor an item without a level keeps the old
        // text.
        text_enchantLevel[i]->SetText("");
        if (!has) continue;
        const Item& item = *blacksmith.itemsToMerge[i];
        slotIcons[i]->image().sprite = item.icon;
        if (item.attackEnchant > 0) text_enchantLevel[i]->SetText(Plus(item.attackEnchant));
    }
    const auto& waiting = blacksmith.itemsToMerge;
    // The first item may be of any type up to the highest tier allowed and sets what the others
    // must match. With the slots full, or no visit open, every cell is greyed.
    bag_->Refresh(BagShown(), [&](const Item& item) {
        if (!open || item.tier > Blacksmith::kMaxTierToMerge) return false;
        if (waiting.empty()) return true;
        return waiting.size() < Blacksmith::kSlots && item.type == blacksmith.requireType &&
               item.tier == blacksmith.requireTier;
    });
}

bool BlacksmithWindow::AddItem(const ItemPtr& item) {
    // A refused item changes nothing, so there is no redraw and no sound.
    if (!blacksmith.AddItemToMerge(item)) return false;
    UpdateWindow();
    s_.audio.PlayInventory(7);
    if (s_.updateActiveWindows) s_.updateActiveWindows();
    return true;
}

bool BlacksmithWindow::RemoveItem(const ItemPtr& which) {
    // Copied because the slot's listener passes a reference into `itemsToMerge`, the list the
    // removal is about to change.
    const ItemPtr item = which;
    if (!blacksmith.RemoveItemFromMerge(item)) return false;
    UpdateWindow();
    s_.audio.PlayInventory(9);
    if (s_.updateActiveWindows) s_.updateActiveWindows();
    return true;
}

// While the result slot holds the new item, the bag is shown without it, so it is not seen twice.
// The returned reference may be to `bagShown_`, which the next call refills.
const std::vector<ItemPtr>& BlacksmithWindow::BagShown() {
    if (!made_) return s_.inventory.items;
    bagShown_.clear();
    for (const ItemPtr& i : s_.inventory.items)
        if (i != made_) bagShown_.push_back(i);
    return bagShown_;
}

void BlacksmithWindow::Created(const ItemPtr& item) {
    // A merge inside the last one's moment: that item goes to the bag now.
    if (made_) ToBag();
    made_ = item;
    UpdateWindow();
    if (s_.updateActiveWindows) s_.updateActiveWindows();
    // The previous merge's timer goes first, or it would cut this item's moment short.
    s_.scheduler.CancelAll(this);
    s_.scheduler.Invoke(this, kResultMoment, [this] { ToBag(); });
}

void BlacksmithWindow::ToBag() {
    // Emptied before the redraw, so the result slot clears and the bag cells show the item; the
    // local copy keeps it for the notification.
    const ItemPtr item = std::move(made_);
    made_ = nullptr;
    // Nothing is held when ResetWindow has nothing to hand over, or when the timer fires after it
    // already did.
    if (!item) return;
    UpdateWindow();
    s_.itemFeedback.ShowDropNotification(item->icon, item->name());
    if (s_.updateActiveWindows) s_.updateActiveWindows();
}

void BlacksmithWindow::OnMergeItemsWoodClicked() {
    auto [ok, item] = blacksmith.MergeItemsWood();
    if (!ok) return;
    Created(item);
}

void BlacksmithWindow::OnMergeItemsAdsClicked() {
    // Checked before the video starts, so nobody watches one for a merge that cannot be made.
    if (!blacksmith.OnTargetPassed.open() ||
        static_cast<int>(blacksmith.itemsToMerge.size()) != Blacksmith::kSlots)
        return;
    s_.ads.ShowAds(
        RewardedVideos::AdsUnit::Npc, [this] { SuccessAds(); }, [this] { ClosedAds(); });
}

void BlacksmithWindow::SuccessAds() {
    // The video paused the game; if the slots changed meanwhile, no item is made from fewer than three.
    if (!blacksmith.visiting()) return;
    ItemPtr item = blacksmith.MergeItemsAds();
    // Set even when no item came of it, and before either branch redraws, so the video button is
    // gone at once.
    adsUsed = true;
    if (item)
        Created(item);
    else
        UpdateWindow();
}

void BlacksmithWindow::ClosedAds() {
    // After the hero has passed, marking the video as used would take the offer away from the next
    // visit.
    if (!blacksmith.visiting()) return;
    adsUsed = true;
    UpdateWindow();
}

void BlacksmithWindow::ResetWindow() {
    // Hands over an item still in the result slot; its timer may fire later and will find nothing
    // to do.
    ToBag();
    mergeResultIcon->SetActive(false);
}

void BlacksmithWindow::OnSkipNpcClicked() {
    // The window goes first: the pass may bring the hero straight on to the next encounter.
    Hide();
    // If the pass is refused the window stays hidden and the video offer keeps its state.
    if (!blacksmith.SkipNpc()) return;
    adsUsed = false;
    if (s_.updateActiveWindows) s_.updateActiveWindows();
    UpdateWindow();
}

void BlacksmithWindow::OnCloseClicked() {
    // Closing counts as skipping the visit; the sound plays whether or not the pass was accepted.
    OnSkipNpcClicked();
    s_.audio.PlayClose();
}

}  // namespace fw
