// The bag half of the inventory window, the equipment and destruction slots, and the small windows
// the bag opens: item and resource information, a bag slot for gems, gems for wood.
#include <algorithm>
#include <cmath>

#include "ui/InventoryWindow.h"
#include "ui/Palette.h"

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

using namespace palette;
// Shared by enchant levels, bonus values and the line that offers one more slot.
constexpr Color kGreen{0.62f, 0.92f, 0.45f, 1};
constexpr float kGap = 6;  // between bag slots

// The tables line up by column, so the formatter leaves them alone.
// clang-format off
// A bag slot: a well with the item's icon (child 0) and its enchant level (child 1).
constexpr Widget kBagSlot[] = {
    {"Icon", "", A::Centre, {0, 0, 88, 88}, K::Picture, ""},
    {"Enchant", "", A::BottomRight, {-4, -2, 60, 30}, K::Text, nullptr, 24, Align::Right},
};

// A resource slot: its icon and how many the bag holds.
constexpr Rect kResourceSlot{0, 0, 136, 136};
// The order of rows matters, because RefreshResources reaches the icon as child 0 and the count as
// child 1 of the slot instead of by name.
constexpr Widget kResourceSlotLayout[] = {
    {"Icon", "", A::Centre, {0, -6, 112, 112}, K::Picture, ""},
    {"Count", "", A::BottomRight, {-8, -6, 110, 36}, K::Text, nullptr, 30, Align::Right},
};

// The row number becomes part of both widget names, so FW_BONUS_ROW(1, 418) makes "StatName1" and
// "StatValue1" at height 418. ItemInfoWindow builds the same names from its loop counter, so rows
// have to be numbered from 0 without gaps.
#define FW_BONUS_ROW(r, y)                                                                             \
    {"StatName" #r, "Board", A::TopLeft, {60, y, 330, 44}, K::Text, nullptr, 28, Align::Left},         \
    {"StatValue" #r, "Board", A::TopLeft, {400, y, 140, 44}, K::Text, nullptr, 30, Align::Right}
// Every action button gets the same rectangle at the foot of the board. They overlap, so at most
// one may be active at a time, which UpdateInfo sees to.
#define FW_ACTION(name) {name, "Board", A::Bottom, {0, -44, 320, 100}, K::Button, nullptr, 34}

// The constructor finds these widgets by name and the bonus rows by name plus number, so a renamed
// row needs the same change there. The bonus rows stand 52 apart, 8 more than their height of 44.
constexpr Widget kItemInfoLayout[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 600, 700}, K::Panel},
    {"Slot", "Board", A::Top, {0, 56, 168, 168}, K::Picture, "ui_slot"},
    {"Icon", "Slot", A::Centre, {0, 0, 168, 168}, K::Picture, ""},
    {"Enchant", "Slot", A::BottomRight, {-10, -8, 90, 44}, K::Text, nullptr, 36, Align::Right},
    {"Title", "Board", A::Top, {0, 238, 520, 56}, K::Text, nullptr, 38},
    {"TierCaption", "Board", A::TopLeft, {60, 302, 330, 44}, K::Text, nullptr, 28, Align::Right},
    {"Tier", "Board", A::TopLeft, {402, 302, 138, 44}, K::Text, nullptr, 30, Align::Left},
    FW_BONUS_ROW(0, 366),
    FW_BONUS_ROW(1, 418),
    FW_BONUS_ROW(2, 470),
    FW_ACTION("Equip"),
    FW_ACTION("UnEquip"),
    FW_ACTION("AddDestruction"),
    FW_ACTION("RemoveDestruction"),
    FW_ACTION("AddBlackSmith"),
    FW_ACTION("RemoveBlackSmith"),
    FW_ACTION("AddEnchanter"),
    FW_ACTION("RemoveEnchanter"),
    {"Close", "Board", A::TopRight, {-16, 16, 80, 80}, K::Button, "ui_btn_close"},
};
// Entry i names the button that BuildBag binds to entry i of its table of handlers, and it is also
// the button UpdateInfo shows for index i. A new action or a changed order has to be made in both
// tables and in the index constants of ItemInfoWindow together.
constexpr const char* kActionNames[] = {"Equip",        "UnEquip",          "AddDestruction", "RemoveDestruction",
                                        "AddBlackSmith", "RemoveBlackSmith", "AddEnchanter",  "RemoveEnchanter"};

// "Use" is hidden by UpdateInfo for resources that have no use, so nothing else on the board is
// placed relative to it.
constexpr Widget kResourceInfoLayout[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 600, 640}, K::Panel},
    {"Icon", "Board", A::Top, {0, 56, 160, 160}, K::Picture, ""},
    {"Title", "Board", A::Top, {0, 228, 520, 56}, K::Text, nullptr, 38},
    {"Description", "Board", A::Top, {0, 296, 520, 150}, K::Text, nullptr, 28},
    {"Use", "Board", A::Bottom, {0, -48, 300, 100}, K::Button, nullptr, 34},
    {"Close", "Board", A::TopRight, {-16, 16, 80, 80}, K::Button, "ui_btn_close"},
};

// "Slots" and "GemsPrice" are filled by Redraw, since both can change with a purchase.
constexpr Widget kAddInventoryLayout[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 560, 560}, K::Panel},
    {"Title", "Board", A::Top, {0, 44, 400, 60}, K::Text, nullptr, 42},
    {"Slot", "Board", A::Top, {-90, 124, 112, 112}, K::Picture, "ui_slot_locked"},
    {"Slots", "Board", A::Top, {70, 150, 170, 60}, K::Text, nullptr, 40, Align::Left},
    {"PlusOne", "Board", A::Top, {0, 250, 440, 52}, K::Text, nullptr, 32},
    {"GemsIcon", "Board", A::Top, {-44, 316, 52, 52}, K::Picture, "icon_gems"},
    {"GemsPrice", "Board", A::Top, {40, 314, 100, 56}, K::Text, nullptr, 36, Align::Left},
    {"Buy", "Board", A::Bottom, {0, -48, 300, 100}, K::Button, nullptr, 34},
    {"Close", "Board", A::TopRight, {-16, 16, 80, 80}, K::Button, "ui_btn_close"},
};

// The two amounts are constants, so the constructor writes them once and opening the window
// redraws nothing.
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

void Bind(Node& button, std::function<void()> f) {
    // This adds a listener and leaves earlier ones in place, so binding the same button twice runs
    // both handlers on one tap. Code that may meet an already bound button has to guard against
    // that or clear the listeners first.
    button.button().AddListener(std::move(f));
}

// Level 3 gives "+3". Zero or a negative level gives an empty string, which blanks the label, so
// callers can set the text without testing the level first.
std::string EnchantText(int level) {
    return level > 0 ? "+" + std::to_string(level) : std::string();
}

// Bytes of the UTF-8 sequence starting with `lead`.
std::size_t SequenceLength(unsigned char lead) {
    // The high bits of the lead byte give the length: 0x41 is below 0x80 and gives 1, 0xC3 >> 5 is
    // 0x6 and gives 2, 0xE4 >> 4 is 0xE and gives 3, 0xF0 >> 3 is 0x1E and gives 4.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A stray continuation byte or an invalid lead counts as one byte, so a loop that steps by
    // this length always moves forward.
    return 1;
}
}  // namespace

std::string WrapText(const std::string& text, int units) {
    // `out` holds finished lines, `line` the one being filled and `word` the letters since the
    // last break. Widths are counted in units, not bytes: one for a character of one or two bytes,
    // two for a longer one. With a limit of 6, "aaa bb cc" becomes "aaa bb", a line break, then
    // "cc", because 3 + 1 + 2 still fits and 6 + 1 + 2 does not.
    std::string out, line, word;
    int lineUnits = 0, wordUnits = 0;
    auto flushWord = [&] {
        // An empty word adds nothing, so leading spaces and runs of spaces leave no trace in the
        // result.
        if (word.empty()) return;
        // The 1 is the space that would precede the word. An empty line never breaks, so a word
        // wider than the limit gets a line to itself, uncut, and no blank line appears before it.
        if (lineUnits > 0 && lineUnits + 1 + wordUnits > units) {
            out += line + "\n";
            line.clear();
            lineUnits = 0;
        }
        if (lineUnits > 0) {
            line += ' ';
            ++lineUnits;
        }
        line += word;
        lineUnits += wordUnits;
        word.clear();
        wordUnits = 0;
    };
    for (std::size_t i = 0; i < text.size();) {
        // The length is cut to what is left of the text, so a sequence truncated at the end is
        // taken as it is and `i` cannot pass the end.
        const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string ch = text.substr(i, n);
        i += n;
        if (ch == " ") {
            flushWord();
        } else if (n >= 3) {
            // Scripts written without spaces may break after any character.
            word += ch;
            wordUnits += 2;
            flushWord();
        } else {
            word += ch;
            ++wordUnits;
        }
    }
    // The last word usually has no space after it, so it has to be flushed here or it would be
    // lost. The last line is then added without a line break.
    flushWord();
    return out + line;
}

// --- the bag ---------------------------------------------------------------------------------

void InventoryWindow::BuildBag() {
    // The order of the steps counts. The ready-made slots must exist before LoadBagItems counts
    // and binds them, and the locked slot must exist before the closing call, which reaches
    // PlaceBagSlots and uses `bagLocked_` without a null test.
    const Layout& w = widgets;
    list_inventory_items = &w["ItemList"];
    list_inventory_resources = &w["ResourceList"];
    text_bagitems_limit = &w.text("Count");
    button_InventoryItems = &w["ItemsButton"];
    button_InventoryResources = &w["ResourcesButton"];
    Bind(*button_InventoryItems, [this] { OnItemsWindowOpenClicked(true); });
    Bind(*button_InventoryResources, [this] { OnResourceWindowOpenClicked(true); });
    Bind(w["BuySlot"], [this] { window_AddInventory.OnOpenWindowClicked(); });
    Bind(w["BuyGems"], [this] { window_BuyGems.OnOpenWindowClicked(); });
    Bind(w["Close"], [this] { OnCloseInventoryClicked(); });

    // These slots are made unbound; LoadBagItems binds them all in one go. Bags with more items
    // get further slots from CreateItemButton.
    for (int k = 0; k < kPremadeBagSlots; ++k) MakeBagSlot(k);
    // Bound now as well as at start-up, so a bag shown before the start (a test, a loader) answers.
    LoadBagItems();
    // The next slot to buy, after the last one held.
    bagLocked_ = &s_.scene.Create("Locked", &w["ItemWells"]);
    bagLocked_->image().sprite = s_.sprites.Id("ui_slot_locked");
    // The locked well does the same as the "BuySlot" button, so either way leads to the purchase
    // window.
    Bind(*bagLocked_, [this] { window_AddInventory.OnOpenWindowClicked(); });

    // Slots are created in order of resource id, so child i of the list is resource i.
    // RefreshResources and the click handlers depend on that; only the position on screen changes
    // later.
    for (int i = 0; i < Inventory::kResourceCount; ++i) {
        Node& slot = s_.scene.Create("Resource" + std::to_string(i), list_inventory_resources);
        slot.localPosition = {};
        slot.image().sprite = s_.sprites.Id("ui_slot");
        slot.image().size = {kResourceSlot.w, kResourceSlot.h};
        slot.button().size = {kResourceSlot.w, kResourceSlot.h};
        Layout parts(s_.scene, s_.sprites, slot, {kResourceSlot.w, kResourceSlot.h}, kResourceSlotLayout);
        parts["Icon"].image().sprite = s_.dataResources.IconOf(i);
        parts.text("Count").SetColor(kCream);
        Bind(slot, [this, i] { OnResourceSlotClicked(i); });
    }
    // Pictures of resources elsewhere in the window say what they are when tapped, without the use button.
    auto explain = [this](Node& picture, std::function<int()> id) {
        // The touch area grows to the minimum touch size in each direction where the picture is
        // smaller, while the picture keeps its own size.
        picture.button().size = {std::max(picture.image().size.x, Layout::kMinTouch),
                                 std::max(picture.image().size.y, Layout::kMinTouch)};
        // The id is a function called at the moment of the tap, not a number fixed now. A craft
        // slot can therefore explain whatever reward it has at that time.
        Bind(picture, [this, id = std::move(id)] { OnResourceSlotNoButtonClicked(id()); });
    };
    for (int i = 0; i < 3; ++i) explain(w["ResIcon" + std::to_string(i)], [i] { return i; });
    explain(w["RewardIcon"], [] { return ItemDestructor::rewardResourceId; });
    for (int i = 0; i < ManagerTime::kCraftSlots; ++i)
        explain(w["CraftSlot" + std::to_string(i)],
                [this, i] { return s_.alchemy.craftSlot(i).rewardResourceId; });

    // The item window's action buttons, by the index a click chose.
    void (InventoryWindow::*const actions[])() = {&InventoryWindow::OnEquipSelectedItemClicked,
                                                  &InventoryWindow::OnUnEquipSelectedItemClicked,
                                                  &InventoryWindow::OnAddItemToDestroyClicked,
                                                  &InventoryWindow::OnRemoveItemToDestroyClicked,
                                                  &InventoryWindow::OnAddItemToBlacksmithClicked,
                                                  &InventoryWindow::OnRemoveItemFromBlacksmithClicked,
                                                  &InventoryWindow::OnAddItemToEnchantClicked,
                                                  &InventoryWindow::OnRemoveItemFromEnchanterClicked};
    // Each handler captures its own copy of the member pointer, because the table is a local array
    // that is gone once this method returns, long before a tap.
    for (std::size_t i = 0; i < ItemInfoWindow::kActions; ++i)
        Bind(*window_Item_Info.actionButtons[i], [this, action = actions[i]] { (this->*action)(); });
    Bind(*window_Resource_Info.useButton, [this] { OnResourceUseSelectedClicked(); });

    // The window starts on the items page; false keeps the click sound from playing while it is
    // being built. This also makes the first RefreshBag, so the slots and the locked well must be
    // ready by now.
    OnItemsWindowOpenClicked(false);
}

Node& InventoryWindow::MakeBagSlot(int k) {
    // The number only goes into the node's name; the click handler is left to the caller. The slot
    // is appended to the list, so its position among the children is the bag index it will show.
    Node& slot = s_.scene.Create("Slot" + std::to_string(k), list_inventory_items);
    slot.image().sprite = s_.sprites.Id("ui_slot");
    slot.image().size = {kBagSlotLargest, kBagSlotLargest};
    slot.button().size = {kBagSlotLargest, kBagSlotLargest};
    Layout parts(s_.scene, s_.sprites, slot, {kBagSlotLargest, kBagSlotLargest}, kBagSlot);
    parts.text("Enchant").SetColor(kGreen);
    // A new slot stays hidden until RefreshBag has an item for it. The sizes above are the largest
    // allowed, and PlaceBagSlots shrinks them when the bag needs more places.
    slot.SetActive(false);
    return slot;
}

void InventoryWindow::LoadBagItems() {
    // Once only: a second binding would answer every tap twice.
    if (childSlotsCount > 0) return;
    // From here on this counts the slots that have a click handler. It has to stay equal to the
    // number of children, since it is used both as the bound of loops over them and as the index
    // of the next new slot.
    childSlotsCount = static_cast<int>(list_inventory_items->children().size());
    for (int k = 0; k < childSlotsCount; ++k)
        Bind(*list_inventory_items->child(static_cast<std::size_t>(k)),
             [this, k] { OnBagItemClicked(k); });
}

void InventoryWindow::CreateItemButton() {
    Node& slot = MakeBagSlot(static_cast<int>(list_inventory_items->children().size()));
    slot.button().RemoveAllListeners();
    // The count before the increment is the index of the slot just appended. It is copied into the
    // handler, because reading the member at tap time would give the later, larger count.
    const int k = childSlotsCount;
    Bind(slot, [this, k] { OnBagItemClicked(k); });
    ++childSlotsCount;
}

void InventoryWindow::PlaceBagSlots() {
    // The grid is laid out around the centre of the list, and the same places serve three layers:
    // item slots, empty wells and the locked slot. With 10 places and 7 items, the items take
    // indices 0 to 6, wells 7 to 9 and the locked slot 10.
    const Rect grid = widgets.box("ItemList");
    const int held = s_.inventory.itemsCount();
    // The bag may hold more than its limit, so the larger number counts: 12 items with a limit of
    // 10 need 13 places.
    const int wanted = std::max(held, s_.inventory.slotsMax) + 1;  // and the slot to buy
    float size = kBagSlotLargest;
    int cols = 1;
    // Tries the largest slot first and shrinks by 2 until everything fits. The last slot of a row
    // has no gap after it, hence the added gap: in a grid of 594 by 294, size 94 gives (594 + 6) /
    // 100 = 6 columns and 300 / 100 = 3 rows, so 18 places.
    for (; size >= Layout::kMinTouch; size -= 2) {
        cols = static_cast<int>((grid.w + kGap) / (size + kGap));
        const int rows = static_cast<int>((grid.h + kGap) / (size + kGap));
        if (cols * rows >= wanted) break;
    }
    // When no size fits, the loop ends just below the minimum touch size, so the size is raised
    // again and columns and rows are counted anew. At least one column is kept, as `place` divides
    // by that number.
    size = std::max(size, Layout::kMinTouch);
    cols = std::max(1, static_cast<int>((grid.w + kGap) / (size + kGap)));
    const int rows = std::max(1, static_cast<int>((grid.h + kGap) / (size + kGap)));
    bagSlotSize_ = size;
    const float pitch = size + kGap;
    // Positions are centres of slots. With 6 columns, size 94 and pitch 100 this is -594 / 2 + 47
    // = -250, so the row runs from -250 to 250 and is centred.
    const float left = -(static_cast<float>(cols) * pitch - kGap) / 2 + size / 2;
    const float top = -grid.h / 2 + size / 2;
    auto place = [&](Node& n, int i) {
        n.localPosition = {left + static_cast<float>(i % cols) * pitch,
                           top + static_cast<float>(i / cols) * pitch, 0};
        // The same function serves item slots and plain wells, so each part is resized only if the
        // node has it.
        if (n.imageIf()) n.image().size = {size, size};
        if (n.buttonIf()) n.button().size = {size, size};
        if (Node* icon = n.child(0); icon && icon->imageIf()) icon->image().size = {size, size};
        if (Node* enchant = n.child(1); enchant && enchant->labelIf()) {
            // Keeps the label in the lower right corner as the slot shrinks. The height offset is
            // the margin of 2 plus half the label's height of 30.
            enchant->localPosition = {size / 2 - 4, size / 2 - 2 - 15, 0};
            enchant->label().SetBox({size * 0.7f, 30});
        }
        // A place beyond the last row is hidden instead of being drawn outside the list. This also
        // activates every node that does fit, so callers that want a node hidden must do so after
        // placing it.
        n.SetActive(i < cols * rows);
    };
    // Wells for the free places the bag has.
    Node& wells = widgets["ItemWells"];
    // Wells are only ever added, starting from the number already made, so repeated refreshes
    // reuse them.
    for (int i = static_cast<int>(bagWells_.size()); i < s_.inventory.slotsMax; ++i) {
        Node& well = s_.scene.Create("Well" + std::to_string(i), &wells);
        well.image().sprite = s_.sprites.Id("ui_slot");
        well.image().tint = {0.75f, 0.75f, 0.75f, 1};
        bagWells_.push_back(&well);
    }
    bagLocked_->SetParent(&wells);  // stays in front of the wells made after it
    for (int i = 0; i < static_cast<int>(bagWells_.size()); ++i) {
        place(*bagWells_[static_cast<std::size_t>(i)], i);
        // A well under an item or beyond the limit is hidden. This comes after `place`, which
        // would otherwise switch it on again.
        if (i < held || i >= s_.inventory.slotsMax) bagWells_[static_cast<std::size_t>(i)]->SetActive(false);
    }
    // The first index after both the items and the places owned, so the locked slot never covers
    // either.
    place(*bagLocked_, std::max(held, s_.inventory.slotsMax));
    for (int k = 0; k < childSlotsCount; ++k) {
        Node& slot = *list_inventory_items->child(static_cast<std::size_t>(k));
        // `place` overwrites the active flag, so it is read first and combined afterwards: a slot
        // is visible only if RefreshBag gave it an item and its place is inside the grid.
        const bool shown = slot.activeSelf();
        place(slot, k);
        slot.SetActive(shown && slot.activeSelf());
    }
}

void InventoryWindow::OnItemsWindowOpenClicked(bool playSound) {
    widgets["Count"].SetActive(true);
    // The tab of the open page is grey and the other one white. OnResourceWindowOpenClicked sets
    // the exact reverse, so the two methods have to change together.
    button_InventoryResources->image().tint = kWhite;
    button_InventoryItems->image().tint = kGrey;
    // The parent of the list is switched, not the list, so everything else under that parent goes
    // with it.
    list_inventory_items->parent()->SetActive(true);
    list_inventory_resources->parent()->SetActive(false);
    RefreshBag();
    if (playSound) s_.audio.PlayInventory(0);
}

void InventoryWindow::OnResourceWindowOpenClicked(bool playSound) {
    widgets["Count"].SetActive(false);
    button_InventoryResources->image().tint = kGrey;
    button_InventoryItems->image().tint = kWhite;
    list_inventory_items->parent()->SetActive(false);
    list_inventory_resources->parent()->SetActive(true);
    RefreshResources();
    if (playSound) s_.audio.PlayInventory(0);
}

void InventoryWindow::RefreshBag() {
    refreshLog.emplace_back("bag");
    // Slots are created to match the number of items and never removed; a bag that shrinks just
    // leaves some hidden.
    const int n = s_.inventory.itemsCount();
    while (childSlotsCount < n) CreateItemButton();
    // Everything is hidden first, so slots left from a fuller bag do not keep showing old items.
    for (Node* slot : list_inventory_items->children()) slot->SetActive(false);
    for (int k = 0; k < n; ++k) {
        const Item& item = *s_.inventory.items[static_cast<std::size_t>(k)];
        Node& slot = *list_inventory_items->child(static_cast<std::size_t>(k));
        // Child 0 is the icon and child 1 the enchant level, in the order of kBagSlot.
        slot.child(0)->image().sprite = item.icon;
        slot.child(1)->label().SetText(EnchantText(item.attackEnchant));
        slot.SetActive(true);
    }
    text_bagitems_limit->SetText(std::to_string(n) + "/" + std::to_string(s_.inventory.slotsMax));
    // This has to come last, because it reads the active flags set above to tell filled slots from
    // spare ones.
    PlaceBagSlots();
}

void InventoryWindow::RefreshResources() {
    refreshLog.emplace_back("resources");
    // Counts only the resources held, and serves as the position on screen, while `i` remains the
    // resource id and the child index.
    int shown = 0;
    for (int i = 0; i < Inventory::kResourceCount; ++i) {
        Node& slot = *list_inventory_resources->child(static_cast<std::size_t>(i));
        const int count = s_.inventory.resources[static_cast<std::size_t>(i)];
        if (count <= 0) {
            slot.SetActive(false);
            continue;
        }
        slot.SetActive(true);
        slot.child(0)->image().sprite = s_.dataResources.IconOf(i);
        slot.child(1)->label().SetText(std::to_string(count));
        // The slots held close up, four to a row, so there are no holes.
        const float pitch = kResourceSlot.w + 24;
        // Four columns around the centre: the pitch is 136 + 24 = 160, giving -240, -80, 80 and
        // 240. The fifth resource shown has `shown` 4, so it starts the second row at -240, 160
        // further down.
        slot.localPosition = {(static_cast<float>(shown % 4) - 1.5f) * pitch,
                              -widgets.box("ResourceList").h / 2 + kResourceSlot.h / 2 + 8 +
                                  static_cast<float>(shown / 4) * (kResourceSlot.h + 24),
                              0};
        ++shown;
    }
}

int InventoryWindow::BagButtonIndex() const {
    using I = ItemInfoWindow;
    // The page that is open decides what a tap on a bag item offers. The order is a priority:
    // blacksmith, enchanter, destruction, and equipping when none of them is showing. The first
    // two windows may be null, so they are tested before use.
    if (window_BlackSmith && window_BlackSmith->shown()) return I::AddToBlacksmith;
    if (window_Enchanter && window_Enchanter->shown()) return I::AddEnchanter;
    if (window_Inventory_mini[5]->activeInHierarchy()) return I::AddDestruction;
    return I::Equip;
}

void InventoryWindow::OnBagItemClicked(int k) {
    // Slots can outnumber items, so an index without an item is ignored here, before it is used to
    // read the bag.
    if (k < 0 || k >= s_.inventory.itemsCount()) return;
    // The item is remembered because the action buttons carry no item of their own; their handlers
    // act on `selectedItem`.
    selectedItem = s_.inventory.items[static_cast<std::size_t>(k)];
    ShowItemInfo(selectedItem, BagButtonIndex());
}

void InventoryWindow::ShowItemInfo(const ItemPtr& item, int showButton) {
    window_Item_Info.Show();
    window_Item_Info.UpdateInfo(*item, showButton);
    s_.audio.PlayInventory(2);
}

void InventoryWindow::ShowResourceInfo(int resourceId, bool showUseButton) {
    window_Resource_Info.Show();
    window_Resource_Info.UpdateInfo(resourceId, showUseButton);
    s_.audio.PlayInventory(2);
}

void InventoryWindow::OnItemEquipmentClicked(int type) {
    // The index is the item type's number. An index outside the array throws, while an empty
    // equipment slot is simply ignored.
    const ItemPtr& item = s_.equipment.equipment.at(static_cast<std::size_t>(type));
    if (!item) return;
    selectedItem = item;
    ShowItemInfo(item, ItemInfoWindow::UnEquip);
}

void InventoryWindow::OnDestructionPlaceClicked(int place) {
    // The index is a position in the destruction queue, so tapping a place beyond the last queued
    // item does nothing.
    if (place < 0 || place >= static_cast<int>(s_.itemDestructor.items.size())) return;
    selectedItem = s_.itemDestructor.items[static_cast<std::size_t>(place)];
    ShowItemInfo(selectedItem, ItemInfoWindow::RemoveDestruction);
}

void InventoryWindow::OnItemSlotBlacksmithClicked(int slot) {
    if (!window_BlackSmith) return;
    ItemPtr item = window_BlackSmith->ItemInSlot(slot);
    if (!item) return;
    selectedItem = item;
    ShowItemInfo(item, ItemInfoWindow::RemoveFromBlacksmith);
}

void InventoryWindow::OnItemSlotEnchanterClicked() {
    if (!window_Enchanter) return;
    // The enchanter is asked for slot 0 only, unlike the blacksmith, whose slot comes from the
    // tap.
    ItemPtr item = window_Enchanter->ItemInSlot(0);
    if (!item) return;
    selectedItem = item;
    ShowItemInfo(item, ItemInfoWindow::RemoveEnchanter);
}

void InventoryWindow::OnResourceSlotClicked(int id) {
    // The use button acts on this stored id later, so it has to be set before the window can be
    // used.
    selectedResource = id;
    ShowResourceInfo(id, true);
}

void InventoryWindow::OnResourceSlotNoButtonClicked(int id) {
    selectedResource = id;
    ShowResourceInfo(id, false);
}

void InventoryWindow::OnEquipSelectedItemClicked() {
    if (!selectedItem) return;
    const bool worn = s_.equipment.EquipItem(selectedItem);
    RefreshBag();
    RefreshCharacteristics();
    CloseItemInfo();
    // A refused exchange (the bag could not take the item it replaces) leaves the slot as it was.
    if (worn) UpdateEquipSlot(*selectedItem);
    s_.audio.PlayInventory(7);
}

void InventoryWindow::OnUnEquipSelectedItemClicked() {
    if (!selectedItem) return;
    // The type is noted first, since it is needed both to take the item off and to clear its
    // picture afterwards.
    const Item::Type type = selectedItem->type;
    // If the item cannot be taken off, nothing is refreshed and the item window stays open.
    if (!s_.equipment.UnEquipItem(type)) return;
    RefreshCharacteristics();
    RefreshBag();
    RemoveEquipSlot(type);
    CloseItemInfo();
    s_.audio.PlayInventory(9);
}

void InventoryWindow::OnResourceUseSelectedClicked() {
    // A refused use changes nothing and leaves the window open. After a success the shown pages
    // are refreshed before the window is hidden.
    if (!s_.inventory.UseResource(selectedResource)) return;
    RefreshShownWindows();
    window_Resource_Info.Hide();
    s_.audio.PlayInventory(2);
}

void InventoryWindow::OnAddItemToDestroyClicked() {
    // The handlers for destruction, blacksmith and enchanter share one pattern: refresh only if
    // the item really moved, and close the item window in either case.
    if (selectedItem && s_.itemDestructor.AddItem(selectedItem)) {
        RefreshShownWindows();
        s_.audio.PlayInventory(7);
    }
    CloseItemInfo();
}

void InventoryWindow::OnRemoveItemToDestroyClicked() {
    if (selectedItem && s_.itemDestructor.RemoveItem(selectedItem)) {
        RefreshShownWindows();
        s_.audio.PlayInventory(9);
    }
    CloseItemInfo();
}

void InventoryWindow::OnDestroyItemsClicked() {
    // A false result means nothing was destroyed, so the player gets the error message and the
    // pages are left alone.
    if (s_.itemDestructor.DestroyAllItems())
        RefreshShownWindows();
    else
        s_.feedback.ShowErrorNotEnough();
}

void InventoryWindow::OnAddItemToBlacksmithClicked() {
    if (selectedItem && window_BlackSmith && window_BlackSmith->AddItem(selectedItem))
        RefreshShownWindows();
    CloseItemInfo();
}

void InventoryWindow::OnRemoveItemFromBlacksmithClicked() {
    if (selectedItem && window_BlackSmith && window_BlackSmith->RemoveItem(selectedItem))
        RefreshShownWindows();
    CloseItemInfo();
}

void InventoryWindow::OnAddItemToEnchantClicked() {
    if (selectedItem && window_Enchanter && window_Enchanter->AddItem(selectedItem)) RefreshShownWindows();
    CloseItemInfo();
}

void InventoryWindow::OnRemoveItemFromEnchanterClicked() {
    if (selectedItem && window_Enchanter && window_Enchanter->RemoveItem(selectedItem))
        RefreshShownWindows();
    CloseItemInfo();
}

// --- equipment and destruction ---------------------------------------------------------------

void InventoryWindow::UpdateEquipSlot(const Item& item) {
    // The numeric value of the type is the index into both arrays here and into the equipment
    // array, so the order of the types fixes which place on screen an item gets.
    const auto slot = static_cast<std::size_t>(item.type);
    eqquipedItemsIcons[slot]->SetActive(true);
    eqquipedItemsIcons[slot]->image().sprite = item.icon;
    equipEnchantLevel[slot]->SetText(EnchantText(item.attackEnchant));
}

void InventoryWindow::RemoveEquipSlot(Item::Type type) {
    const auto slot = static_cast<std::size_t>(type);
    eqquipedItemsIcons[slot]->SetActive(false);
    equipEnchantLevel[slot]->SetText("");
}

void InventoryWindow::RefreshEquipment() {
    // This only fills places that have an item. Clearing a place is the work of RemoveEquipSlot.
    for (const ItemPtr& item : s_.equipment.equipment)
        if (item) UpdateEquipSlot(*item);
}

void InventoryWindow::UpdateDestroyWindow() {
    refreshLog.emplace_back("page5");
    // All places are blanked before the queue is drawn, because removing an item can leave fewer
    // items than were drawn last time.
    for (std::size_t i = 0; i < destroyIcons.size(); ++i) {
        destroyIcons[i]->SetActive(false);
        destroyEnchantLevel[i]->SetText("");
    }
    const auto& queued = s_.itemDestructor.items;
    // Bounded by the queue and by the number of places, so a longer queue shows only its first
    // items.
    for (std::size_t i = 0; i < queued.size() && i < destroyIcons.size(); ++i) {
        destroyIcons[i]->SetActive(true);
        destroyIcons[i]->image().sprite = queued[i]->icon;
        if (queued[i]->attackEnchant > 0)
            destroyEnchantLevel[i]->SetText(std::to_string(queued[i]->attackEnchant));
    }
    // The reward is asked for on each update, so the number follows the items in the queue.
    resourceCount->SetText(std::to_string(s_.itemDestructor.GetRewardValue()));
}

// --- the small windows -------------------------------------------------------------------------

ItemInfoWindow::ItemInfoWindow(InventoryServices& s)
    : Window(s.scene, s.sprites, s.windows, "ItemInfo", A::Centre, {0, 0, 600, 700}, true, kItemInfoLayout),
      creator_(s.dataItemCreator) {
    icon = &widgets["Icon"].image();
    title = &widgets.text("Title");
    title->SetColor(kGold);
    tier = &widgets.text("Tier");
    text_enchantLevel = &widgets.text("Enchant");
    text_enchantLevel->SetColor(kGreen);
    // The window never writes this caption itself; it hands the label to `s.texts`, as it does
    // with the action buttons below. Those pointers refer to labels of this window, so it has to
    // outlive their use.
    s.texts.itemLevel = &widgets.text("TierCaption");
    widgets.text("TierCaption").SetColor({0.80f, 0.72f, 0.60f, 1});
    for (std::size_t r = 0; r < 3; ++r) {
        statNames[r] = &widgets.text("StatName" + std::to_string(r));
        statValues[r] = &widgets.text("StatValue" + std::to_string(r));
        statNames[r]->SetColor(kCream);
        statValues[r]->SetColor(kGreen);
    }
    // Filled in the order of kActionNames, which makes the array index the action index used by
    // UpdateInfo and shownButton.
    for (std::size_t i = 0; i < kActions; ++i) actionButtons[i] = &widgets[kActionNames[i]];
    s.texts.itemEquip = &widgets.text("Equip");
    s.texts.itemUnEquip = &widgets.text("UnEquip");
    s.texts.itemAddDestruction = &widgets.text("AddDestruction");
    s.texts.itemRemoveDestruction = &widgets.text("RemoveDestruction");
    s.texts.itemAddBlackSmith = &widgets.text("AddBlackSmith");
    s.texts.itemRemoveBlackSmith = &widgets.text("RemoveBlackSmith");
    s.texts.itemAddEnchanter = &widgets.text("AddEnchanter");
    s.texts.itemRemoveEnchanter = &widgets.text("RemoveEnchanter");
    Bind(widgets["Close"], [this] { Hide(); });
}

void ItemInfoWindow::UpdateInfo(const Item& item, int showButton) {
    icon->sprite = item.icon;
    title->SetText(item.name());
    // Tiers count from 0 in the data and from 1 on screen, so tier 0 reads "1".
    tier->SetText(std::to_string(item.tier + 1));
    for (std::size_t r = 0; r < 3; ++r) {
        // The board has three rows. Rows without a bonus are hidden and skipped, which keeps the
        // reads below inside the list; a fourth bonus would not be shown.
        const bool has = r < item.statBonus.size();
        widgets["StatName" + std::to_string(r)].SetActive(has);
        widgets["StatValue" + std::to_string(r)].SetActive(has);
        if (!has) continue;
        const Characteristic stat = item.statBonus[r].stat;
        statNames[r]->SetText(creator_.GetStatName(stat));
        // The text added after the number depends on the characteristic, so it is looked up for
        // each row.
        statValues[r]->SetText(std::to_string(item.statBonus[r].value) + creator_.GetAddToValue(stat));
    }
    // The buttons lie on top of each other, so all are hidden before one is chosen. An index
    // outside the range, such as -1, leaves the window with no action at all.
    for (Node* b : actionButtons) b->SetActive(false);
    if (showButton >= 0 && showButton < kActions)
        actionButtons[static_cast<std::size_t>(showButton)]->SetActive(true);
    text_enchantLevel->SetText(EnchantText(item.attackEnchant));
}

int ItemInfoWindow::shownButton() const {
    // Reads back what UpdateInfo chose. It looks at each button's own flag, not at whether the
    // window is visible, and gives -1 when no action is offered.
    for (int i = 0; i < kActions; ++i)
        if (actionButtons[static_cast<std::size_t>(i)]->activeSelf()) return i;
    return -1;
}

ResourceInfoWindow::ResourceInfoWindow(InventoryServices& s)
    : Window(s.scene, s.sprites, s.windows, "ResourceInfo", A::Centre, {0, 0, 600, 640}, true,
             kResourceInfoLayout),
      resources_(s.dataResources) {
    icon = &widgets["Icon"].image();
    title = &widgets.text("Title");
    title->SetColor(kGold);
    description = &widgets.text("Description");
    description->SetColor(kCream);
    useButton = &widgets["Use"];
    s.texts.resourceUse = &widgets.text("Use");
    Bind(widgets["Close"], [this] { Hide(); });
}

void ResourceInfoWindow::UpdateInfo(int resourceId, bool showUseButton) {
    icon->sprite = resources_.IconOf(resourceId);
    title->SetText(resources_.NameOf(resourceId));
    // About 30 letters of the Latin face at this size fill the box's width.
    description->SetText(WrapText(resources_.DescriptionOf(resourceId), 30));
    // Two conditions must hold: the caller allows using the resource from where it was tapped, and
    // the resource has some use. A picture tapped elsewhere in the window passes false and only
    // explains.
    useButton->SetActive(showUseButton && resources_.UsingType(resourceId) != ResourceCatalogue::UseType::None);
}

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
    // The numbers are drawn on every opening, because the bag may have changed while the window
    // was closed.
    Redraw();
    audio_.PlayInventory(2);
}

void BuySlotWindow::OnBuySlotClicked() {
    // A refused purchase leaves the window open with its numbers unchanged and makes no sound.
    if (!inventory_.AddMaxSlot()) return;
    Redraw();
    audio_.PlayInventory(1);
}

void BuySlotWindow::Redraw() {
    // The count is written in the same form as on the bag page, with items held before the limit,
    // so 7 items in 10 places read "7/10".
    text_Slots->SetText(std::to_string(inventory_.itemsCount()) + "/" + std::to_string(inventory_.slotsMax));
    text_GemsPrice->SetText(std::to_string(inventory_.slotsBuyPrice));
}

BuyGemsWindow::BuyGemsWindow(InventoryServices& s)
    : Window(s.scene, s.sprites, s.windows, "BuyGems", A::Centre, {0, 0, 560, 440}, true, kBuyGemsLayout),
      character_(s.character),
      audio_(s.audio) {
    widgets.text("Wood").SetText(std::to_string(kWoodPrice));
    widgets.text("Gems").SetText(std::to_string(kGems));
    s.texts.swapGems = &widgets.text("Swap");
    Bind(widgets["Swap"], [this] { OnSwapWoodToGemsClicked(); });
    Bind(widgets["Close"], [this] { OnCloseClicked(); });
}

void BuyGemsWindow::OnOpenWindowClicked() {
    Show();
    audio_.PlayInventory(2);
}

void BuyGemsWindow::OnCloseClicked() {
    Hide();
    audio_.PlayClose();
}

void BuyGemsWindow::OnSwapWoodToGemsClicked() {
    // The wood is taken first and the gems are given only if that worked, so a player short of
    // wood gets nothing. The window stays open after a swap, so it can be repeated.
    if (!character_.RemoveCurrency(Currency::Wood, kWoodPrice)) return;
    character_.AddCurrency(Currency::Gems, kGems, false);
    audio_.PlayInventory(1);
}

}  // namespace fw
