#include "ui/inventory/ItemInfoWindow.h"

#include "ui/Palette.h"

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

using namespace palette;

// The table lines up by column, so the formatter leaves it alone.
// clang-format off
#define FW_BONUS_ROW(r, y)                                                                             \
    {"StatName" #r, "Board", A::TopLeft, {60, y, 330, 44}, K::Text, nullptr, 28, Align::Left},         \
    {"StatValue" #r, "Board", A::TopLeft, {400, y, 140, 44}, K::Text, nullptr, 30, Align::Right}
#define FW_ACTION(name) {name, "Board", A::Bottom, {0, -44, 320, 100}, K::Button, nullptr, 34}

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
constexpr const char* kActionNames[] = {"Equip",        "UnEquip",          "AddDestruction", "RemoveDestruction",
                                        "AddBlackSmith", "RemoveBlackSmith", "AddEnchanter",  "RemoveEnchanter"};

// clang-format on
}  // namespace

std::string EnchantText(int level) {
    return level > 0 ? "+" + std::to_string(level) : std::string();
}

ItemInfoWindow::ItemInfoWindow(InventoryServices& s)
    : Window(s.scene, s.sprites, s.windows, "ItemInfo", A::Centre, {0, 0, 600, 700}, true, kItemInfoLayout),
      creator_(s.dataItemCreator) {
    icon = &widgets["Icon"].image();
    title = &widgets.text("Title");
    title->SetColor(kGold);
    tier = &widgets.text("Tier");
    text_enchantLevel = &widgets.text("Enchant");
    text_enchantLevel->SetColor(kGreen);
    s.texts.itemLevel = &widgets.text("TierCaption");
    widgets.text("TierCaption").SetColor({0.80f, 0.72f, 0.60f, 1});
    for (std::size_t r = 0; r < 3; ++r) {
        statNames[r] = &widgets.text("StatName" + std::to_string(r));
        statValues[r] = &widgets.text("StatValue" + std::to_string(r));
        statNames[r]->SetColor(kCream);
        statValues[r]->SetColor(kGreen);
    }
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
    tier->SetText(std::to_string(item.tier + 1));
    for (std::size_t r = 0; r < 3; ++r) {
        const bool has = r < item.statBonus.size();
        widgets["StatName" + std::to_string(r)].SetActive(has);
        widgets["StatValue" + std::to_string(r)].SetActive(has);
        if (!has) continue;
        const Characteristic stat = item.statBonus[r].stat;
        statNames[r]->SetText(creator_.GetStatName(stat));
        statValues[r]->SetText(std::to_string(item.statBonus[r].value) + creator_.GetAddToValue(stat));
    }
    for (Node* b : actionButtons) b->SetActive(false);
    if (showButton >= 0 && showButton < kActions)
        actionButtons[static_cast<std::size_t>(showButton)]->SetActive(true);
    text_enchantLevel->SetText(EnchantText(item.attackEnchant));
}

int ItemInfoWindow::shownButton() const {
    for (int i = 0; i < kActions; ++i)
        if (actionButtons[static_cast<std::size_t>(i)]->activeSelf()) return i;
    return -1;
}

}  // namespace fw
