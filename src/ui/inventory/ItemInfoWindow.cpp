/*
 * Lays out and fills the small window that shows one item: its stats, its enchant and what wearing
 * it instead of the current item of its type would change. A static table describes the widgets,
 * and the constructor looks them up by name and keeps pointers to them. UpdateInfo then rewrites
 * those widgets for each item shown, so every optional row is switched on or off on each call. The
 * comparison works on whole characteristic totals, so a change that has no stat row of its own
 * still reaches the line below the rows.
 */
#include "ui/inventory/ItemInfoWindow.h"

#include "ui/NumberText.h"
#include "ui/Palette.h"

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

using namespace palette;
constexpr Color kMuted{0.80f, 0.72f, 0.60f, 1};
constexpr Color kRed{1.f, 0.45f, 0.40f, 1};  // a loss against what is worn

// The table lines up by column, so the formatter leaves it alone.
// clang-format off
#define FW_BONUS_ROW(r, y)                                                                             \
    {"StatName" #r, "Board", A::TopLeft, {40, y, 290, 44}, K::Text, nullptr, 28, Align::Left},         \
    {"StatValue" #r, "Board", A::TopLeft, {330, y, 100, 44}, K::Text, nullptr, 30, Align::Right},      \
    {"StatCompare" #r, "Board", A::TopLeft, {436, y, 124, 44}, K::Text, nullptr, 28, Align::Right}
// All the actions share one rectangle at the bottom of the board, so at most one of them may be
// active at a time; UpdateInfo keeps to that.
#define FW_ACTION(name) {name, "Board", A::Bottom, {0, -44, 320, 100}, K::Button, nullptr, 34}

// Rectangles read as x, y, width, height. The right-hand texts of the lower rows end at the same x
// of 560: the change column is 436 + 124, its caption 330 + 230, the enchant value 290 + 270. Move
// one and the others have to follow.
constexpr Widget kItemInfoLayout[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 600, 780}, K::Panel},
    {"Slot", "Board", A::Top, {0, 56, 168, 168}, K::Picture, "ui_slot"},
    {"Icon", "Slot", A::Centre, {0, 0, 168, 168}, K::Picture, ""},
    {"Enchant", "Slot", A::BottomRight, {-10, -8, 90, 44}, K::Text, nullptr, 36, Align::Right},
    {"Title", "Board", A::Top, {0, 238, 520, 56}, K::Text, nullptr, 38},
    {"TierCaption", "Board", A::TopLeft, {60, 302, 330, 44}, K::Text, nullptr, 28, Align::Right},
    {"Tier", "Board", A::TopLeft, {402, 302, 138, 44}, K::Text, nullptr, 30, Align::Left},
    // The column of changes against the worn item of the type, under its caption.
    {"CompareCaption", "Board", A::TopLeft, {330, 348, 230, 30}, K::Text, nullptr, 20, Align::Right},
    FW_BONUS_ROW(0, 380),
    FW_BONUS_ROW(1, 428),
    FW_BONUS_ROW(2, 476),
    // What the enchant adds, then what the worn item gives that this one would not.
    {"EnchantName", "Board", A::TopLeft, {40, 524, 250, 44}, K::Text, nullptr, 28, Align::Left},
    {"EnchantValue", "Board", A::TopLeft, {290, 524, 270, 44}, K::Text, nullptr, 28, Align::Right},
    {"CompareOther", "Board", A::TopLeft, {40, 572, 520, 40}, K::Text, nullptr, 24, Align::Right},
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
// The position here is the number that UpdateInfo takes as showButton and shownButton returns: 0
// is Equip, 7 is RemoveEnchanter. Reordering the names changes which button callers get.
constexpr const char* kActionNames[] = {"Equip",        "UnEquip",          "AddDestruction", "RemoveDestruction",
                                        "AddBlackSmith", "RemoveBlackSmith", "AddEnchanter",  "RemoveEnchanter"};

// clang-format on
}  // namespace

// Level 3 gives "+3"; zero or less gives an empty text, which blanks the label on the icon.
std::string EnchantText(int level) {
    return level > 0 ? "+" + std::to_string(level) : std::string();
}

// Widget names are looked up as strings, so each one here must match the layout table, including
// the row number that the macro appends.
ItemInfoWindow::ItemInfoWindow(InventoryServices& s)
    : Window(s.scene, s.sprites, s.windows, "ItemInfo", A::Centre, {0, 0, 600, 780}, true, kItemInfoLayout),
      creator_(s.dataItemCreator),
      equipment_(s.equipment),
      texts_(s.texts) {
    icon = &widgets["Icon"].image();
    title = &widgets.text("Title");
    title->SetColor(kGold);
    tier = &widgets.text("Tier");
    text_enchantLevel = &widgets.text("Enchant");
    text_enchantLevel->SetColor(kGreen);
    // The interface texts keep pointers to this window's captions, here and for the action buttons
    // below, so the labels must live as long as those pointers are used. Building a second window
    // would redirect them to its own labels.
    s.texts.itemLevel = &widgets.text("TierCaption");
    widgets.text("TierCaption").SetColor({0.80f, 0.72f, 0.60f, 1});
    for (std::size_t r = 0; r < 3; ++r) {
        statNames[r] = &widgets.text("StatName" + std::to_string(r));
        statValues[r] = &widgets.text("StatValue" + std::to_string(r));
        statNames[r]->SetColor(kCream);
        statValues[r]->SetColor(kGreen);
        statCompare[r] = &widgets.text("StatCompare" + std::to_string(r));
    }
    compareCaption = &widgets.text("CompareCaption");
    compareCaption->SetColor(kMuted);
    enchantName = &widgets.text("EnchantName");
    enchantName->SetColor(kCream);
    enchantValue = &widgets.text("EnchantValue");
    enchantValue->SetColor(kGreen);
    compareOther = &widgets.text("CompareOther");
    for (std::size_t i = 0; i < kActions; ++i) actionButtons[i] = &widgets[kActionNames[i]];
    s.texts.itemEquip = &widgets.text("Equip");
    s.texts.itemUnEquip = &widgets.text("UnEquip");
    s.texts.itemAddDestruction = &widgets.text("AddDestruction");
    s.texts.itemRemoveDestruction = &widgets.text("RemoveDestruction");
    s.texts.itemAddBlackSmith = &widgets.text("AddBlackSmith");
    s.texts.itemRemoveBlackSmith = &widgets.text("RemoveBlackSmith");
    s.texts.itemAddEnchanter = &widgets.text("AddEnchanter");
    s.texts.itemRemoveEnchanter = &widgets.text("RemoveEnchanter");
    // The handler captures this window's address, so the window must stay where it was built.
    Bind(widgets["Close"], [this] { Hide(); });
}

std::string ItemInfoWindow::Signed(int value, Characteristic stat) const {
    // A true minus sign, so a loss reads as clearly as a gain.
    std::string text = value < 0 ? "\u2212" : "+";
    // Widened before the sign is flipped, since negating the lowest int would overflow.
    text += NumberText(widgets["Title"], value < 0 ? -static_cast<std::int64_t>(value) : value);
    return text + creator_.GetAddToValue(stat);
}

void ItemInfoWindow::UpdateInfo(const Item& item, int showButton) {
    icon->sprite = item.icon;
    title->SetText(item.name());
    // Tiers count from zero in the data and from one on screen: tier 0 shows as 1.
    tier->SetText(std::to_string(item.tier + 1));
    for (std::size_t r = 0; r < 3; ++r) {
        const bool has = r < item.statBonus.size();
        widgets["StatName" + std::to_string(r)].SetActive(has);
        widgets["StatValue" + std::to_string(r)].SetActive(has);
        if (!has) continue;
        const Characteristic stat = item.statBonus[r].stat;
        statNames[r]->SetText(creator_.GetStatName(stat));
        statValues[r]->SetText(NumberText(widgets["Title"], item.statBonus[r].value) +
                               creator_.GetAddToValue(stat));
    }
    ShowEnchant(item);
    ShowComparison(item);
    // Clearing all buttons first means a showButton outside the range, such as -1, leaves the
    // window with no action.
    for (Node* b : actionButtons) b->SetActive(false);
    if (showButton >= 0 && showButton < kActions)
        actionButtons[static_cast<std::size_t>(showButton)]->SetActive(true);
    text_enchantLevel->SetText(EnchantText(item.attackEnchant));
}

void ItemInfoWindow::ShowEnchant(const Item& item) {
    const bool enchanted = item.attackEnchant > 0;
    widgets["EnchantName"].SetActive(enchanted);
    widgets["EnchantValue"].SetActive(enchanted);
    if (!enchanted) return;
    enchantName->SetText(
        texts_.Format(InterfaceTexts::Line::EnchantRow, "n", EnchantText(item.attackEnchant)));
    // The Attack the enchant gives a worn item, by the rule the equipment sums.
    const int attack = item.EnchantAttack();
    enchantValue->SetText(Signed(attack, Characteristic::Attack) + " " +
                          creator_.GetStatName(Characteristic::Attack));
}

void ItemInfoWindow::ShowComparison(const Item& item) {
    // Null when nothing of this type is worn; the comparison then still runs, against nothing.
    const Item* worn = equipment_.Worn(item.type);
    // The worn item itself compares with nothing.
    const bool compare = worn != &item;
    widgets["CompareCaption"].SetActive(compare);
    widgets["CompareOther"].SetActive(false);
    for (std::size_t r = 0; r < 3; ++r) widgets["StatCompare" + std::to_string(r)].SetActive(false);
    if (!compare) return;
    compareCaption->SetText(texts_.Text(InterfaceTexts::Line::AgainstWorn));
    // What wearing this item instead would change, by the rule that sums a worn item's bonuses:
    // nothing worn, every bonus is a gain.
    CharacteristicArray change = Equipment::BonusOf(item);
    if (worn) {
        const CharacteristicArray lost = Equipment::BonusOf(*worn);
        for (std::size_t c = 0; c < change.size(); ++c) change[c] -= lost[c];
    }
    CharacteristicArray shown{};
    for (std::size_t r = 0; r < 3 && r < item.statBonus.size(); ++r) {
        const Characteristic stat = item.statBonus[r].stat;
        // Taken from the totals, not from the row's own value: 5 here against 8 worn shows a loss
        // of 3 in red. Two rows with the same stat would both show the full change.
        const int delta = change[Index(stat)];
        // Marks the stat as covered, so the summary line below does not repeat it.
        shown[Index(stat)] = 1;
        widgets["StatCompare" + std::to_string(r)].SetActive(true);
        statCompare[r]->SetText(delta == 0 ? "=" : Signed(delta, stat));
        statCompare[r]->SetColor(delta > 0 ? kGreen : delta < 0 ? kRed : kMuted);
    }
    // The rest of the change: what only the worn item gives, and an enchant with no Attack row;
    // two of them fit the row, an ellipsis says there are more.
    std::string other;
    bool anyLoss = false;
    int listed = 0;
    for (std::size_t c = 0; c < change.size(); ++c) {
        if (shown[c] || change[c] == 0) continue;
        // Noted before the limit of two, so a loss hidden behind the ellipsis still turns the line
        // red.
        anyLoss = anyLoss || change[c] < 0;
        // With four changes left, the first two are written, the third adds the ellipsis and the
        // fourth adds nothing.
        if (++listed > 2) {
            if (listed == 3) other += ", \u2026";
            continue;
        }
        const auto stat = static_cast<Characteristic>(c);
        if (!other.empty()) other += ", ";
        other += Signed(change[c], stat) + " " + creator_.GetStatName(stat);
    }
    // The line was hidden at the start, so leaving here keeps it hidden.
    if (other.empty()) return;
    widgets["CompareOther"].SetActive(true);
    compareOther->SetText(other);
    compareOther->SetColor(anyLoss ? kRed : kGreen);
}

// Finds the action from the buttons' own active flags, with no separate record to keep in step; -1
// means none is on.
int ItemInfoWindow::shownButton() const {
    for (int i = 0; i < kActions; ++i)
        if (actionButtons[static_cast<std::size_t>(i)]->activeSelf()) return i;
    return -1;
}

}  // namespace fw
