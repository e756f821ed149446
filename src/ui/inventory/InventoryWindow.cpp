// The inventory window's frame, its six hero pages and the central refresh.
#include "ui/inventory/InventoryWindow.h"
#include "ui/Palette.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "localization/NumberFormat.h"
#include "run/Player.h"
#include "ui/NumberText.h"

namespace fw {

namespace {
using A = Anchor;
using K = WidgetKind;

using namespace palette;
// Used for text that explains rather than counts: the characteristics' names and meanings and the
// learn caption.
constexpr Color kMuted{0.80f, 0.72f, 0.60f, 1};
constexpr Color kRed{1.f, 0.45f, 0.40f, 1};  // a characteristic that fell since the last look

// Under the currency bar and the energy countdown that hangs from it (down to y 190), to the
// bottom of the screen: the hero pages above, the bag below.
constexpr Rect kWindowBox{0, 192, 720, 1088};

// The tables line up by column, so the formatter leaves them alone.
// clang-format off
#define FW_MAIN_ROW(r, y)                                                                              \
    {"StatName" #r, "Page0", A::TopLeft, {36, y, 170, 56}, K::Text, nullptr, 28, Align::Left},         \
    {"StatValue" #r, "Page0", A::TopLeft, {206, y, 70, 56}, K::Text, nullptr, 30},                     \
    {"WoodIcon" #r, "Page0", A::TopLeft, {282, y + 8, 40, 40}, K::Picture, "icon_wood"},               \
    {"WoodPrice" #r, "Page0", A::TopLeft, {324, y, 84, 56}, K::Text, nullptr, 26, Align::Left},        \
    {"WoodUp" #r, "Page0", A::TopLeft, {408, y, 56, 56}, K::Button, "ui_btn_plus"},                    \
    {"ResIcon" #r, "Page0", A::TopLeft, {478, y - 4, 64, 64}, K::Picture, "resource_" #r "_off"},      \
    {"ResInvested" #r, "Page0", A::TopLeft, {544, y, 84, 56}, K::Text, nullptr, 26},                   \
    {"ResPut" #r, "Page0", A::TopLeft, {630, y, 56, 56}, K::Button, "ui_btn_plus"},                   \
    {"WoodGain" #r, "Page0", A::TopLeft, {36, y + 54, 428, 28}, K::Text, nullptr, 20, Align::Left}

// One characteristic takes 31 units for its name and 24 for its meaning, 55 in all, and the rows
// below are set 56 apart, so growing either line means moving every row. The value column ends at
// x + 316: 352 for the left column, which leaves 20 before the right one starts at 372.
#define FW_STAT_ROW(r, x, y)                                                                           \
    {"CharName" #r, "Page2", A::TopLeft, {x, y, 236, 31}, K::Text, nullptr, 22, Align::Left},          \
    {"CharMeaning" #r, "Page2", A::TopLeft, {x, y + 31, 236, 24}, K::Text, nullptr, 16, Align::Left},  \
    {"CharValue" #r, "Page2", A::TopLeft, {x + 238, y, 78, 54}, K::Text, nullptr, 26, Align::Right}

// Skill rows are 54 apart. The button is 52 tall and starts 2 above its row, so neighbouring
// buttons keep 2 units between them.
#define FW_SKILL_ROW(r, y)                                                                             \
    {"SkillName" #r, "Page3", A::TopLeft, {36, y, 300, 48}, K::Text, nullptr, 28, Align::Left},        \
    {"SkillPoints" #r, "Page3", A::TopLeft, {340, y, 80, 48}, K::Text, nullptr, 30},                   \
    {"Learn" #r, "Page3", A::TopLeft, {566, y - 2, 52, 52}, K::Button, "ui_btn_plus"}

// Craft and Take share one rectangle, so a slot must show just one of them at a time.
// BuildHeroPages hands both to the slot's view in window_Alchemy and binds each to its own
// handler.
#define FW_CRAFT_ROW(r, y)                                                                             \
    {"CraftSlot" #r, "Page4", A::TopLeft, {36, y, 80, 80}, K::Picture, "ui_slot"},                     \
    {"CraftIcon" #r, "CraftSlot" #r, A::Centre, {0, 0, 72, 72}, K::Picture, ""},                       \
    {"CraftName" #r, "Page4", A::TopLeft, {128, y, 240, 40}, K::Text, nullptr, 24, Align::Left},       \
    {"CraftTime" #r, "Page4", A::TopLeft, {128, y + 40, 200, 40}, K::Text, nullptr, 26, Align::Left},  \
    {"CraftWoodIcon" #r, "Page4", A::TopLeft, {372, y + 20, 40, 40}, K::Picture, "icon_wood"},         \
    {"CraftWood" #r, "Page4", A::TopLeft, {414, y + 16, 90, 48}, K::Text, nullptr, 26, Align::Left},   \
    {"Craft" #r, "Page4", A::TopLeft, {508, y + 6, 184, 70}, K::Button, nullptr, 28},                  \
    {"Take" #r, "Page4", A::TopLeft, {508, y + 6, 184, 70}, K::Button, nullptr, 28}

// The name has to be a string literal, because the compiler joins it to its neighbours: "Helmet"
// yields EquipHelmet, EquipHelmetIcon and EquipHelmetEnchant. BuildHeroPages builds the same names
// from Item::kTypeNames, so the spelling must match there. Here x counts from the middle of the
// page, hence the pairs at -220 and 220 on both sides of the hero.
#define FW_EQUIP(name, x, y, w, sprite)                                                                \
    {"Equip" name, "Page1", A::Top, {x, y, w, w}, K::Button, sprite},                                  \
    {"Equip" name "Icon", "Equip" name, A::Centre, {0, 0, w, w}, K::Picture, ""},                      \
    {"Equip" name "Enchant", "Equip" name, A::BottomRight, {-6, -4, 64, 32}, K::Text, nullptr, 26, Align::Right}

// The argument must be a plain digit, since it is both pasted into the names and multiplied.
// Places are 96 wide and 108 apart: number 5 starts at 36 + 5 * 108 = 576 and ends at 672, inside
// the 720 of the page.
#define FW_DESTROY(r)                                                                                  \
    {"Place" #r, "Page5", A::TopLeft, {36 + r * 108, 96, 96, 96}, K::Button, "ui_slot"},               \
    {"Place" #r "Icon", "Place" #r, A::Centre, {0, 0, 96, 96}, K::Picture, ""},                        \
    {"Place" #r "Enchant", "Place" #r, A::BottomRight, {-6, -4, 60, 30}, K::Text, nullptr, 26, Align::Right}

// The level on the main-stats page's badge: four characters, or a short form's number over its unit.
constexpr float kBadgeLevelSize = 26;
// Used twice, for the label's rectangle in the layout and for the fitting in RefreshMainStats, so
// the text is fitted to the very box it is drawn in.
constexpr Vec2 kBadgeLevelBox{70, 36};

// A row gives the widget's name, its parent's name, anchor, rectangle, kind, sprite, text size and
// alignment, and a parent stands above its children. The names are what the code below looks
// widgets up by, so renaming one here means renaming it there. The bag's half is 504 tall at the
// bottom of a window of 1088, so it starts at 584, 8 units above the end of the 592 tall page
// board.
constexpr Widget kLayout[] = {
    // One board under the tab row and the page, so nothing of the main screen shows between tabs.
    {"RightSide", "", A::Top, {0, 0, 720, 592}, K::Group},
    {"PageBoard", "RightSide", A::Top, {0, 0, 720, 592}, K::Panel, "ui_panel_wide"},
    {"Tab0", "RightSide", A::TopLeft, {16, 24, 100, 100}, K::Button, "ui_tab_mainstats"},
    {"Tab1", "RightSide", A::TopLeft, {132, 24, 100, 100}, K::Button, "ui_tab_equipment"},
    {"Tab2", "RightSide", A::TopLeft, {248, 24, 100, 100}, K::Button, "ui_tab_characteristics"},
    {"Tab3", "RightSide", A::TopLeft, {364, 24, 100, 100}, K::Button, "ui_tab_skills"},
    {"Tab4", "RightSide", A::TopLeft, {480, 24, 100, 100}, K::Button, "ui_tab_alchemy"},
    {"Tab5", "RightSide", A::TopLeft, {596, 24, 100, 100}, K::Button, "ui_tab_destruction"},
    {"Page0", "PageBoard", A::Top, {0, 100, 720, 492}, K::Group},
    {"Page1", "PageBoard", A::Top, {0, 100, 720, 492}, K::Group},
    {"Page2", "PageBoard", A::Top, {0, 100, 720, 492}, K::Group},
    {"Page3", "PageBoard", A::Top, {0, 100, 720, 492}, K::Group},
    {"Page4", "PageBoard", A::Top, {0, 100, 720, 492}, K::Group},
    {"Page5", "PageBoard", A::Top, {0, 100, 720, 492}, K::Group},

    // Main stats: level and experience, then per stat its points, the wood price of one more and
    // the rank-up resource put in so far.
    // The badge holds a level of seven digits, written short ("1.2M", "1,2" over "Mio.").
    {"LevelBadge", "Page0", A::TopLeft, {30, 22, 84, 84}, K::Picture, "ui_level_badge"},
    {"Level", "LevelBadge", A::Centre, {0, -1, kBadgeLevelBox.x, kBadgeLevelBox.y}, K::Text, nullptr, kBadgeLevelSize},
    {"ExpBar", "Page0", A::TopLeft, {128, 48, 400, 32}, K::Picture, "ui_expbar_back"},
    {"ExpFill", "ExpBar", A::Left, {4, 0, 392, 24}, K::Picture, "ui_expbar_fill"},
    {"Exp", "ExpBar", A::Centre, {0, 0, 380, 30}, K::Text, nullptr, 22},
    FW_MAIN_ROW(0, 116),
    FW_MAIN_ROW(1, 200),
    FW_MAIN_ROW(2, 284),
    {"RankUp", "Page0", A::Bottom, {0, -12, 300, 96}, K::Button, nullptr, 32},

    // Equipment: the hero between the slots of what is worn.
    {"EquipTitle", "Page1", A::Top, {0, 28, 400, 48}, K::Text, nullptr, 36},
    {"Doll", "Page1", A::Top, {0, 84, 192, 234}, K::Picture, "hero_idle"},
    FW_EQUIP("Helmet", -220, 84, 100, "ui_slot_helmet"),
    FW_EQUIP("Chest", -220, 196, 100, "ui_slot_chest"),
    FW_EQUIP("Weapon", 220, 84, 100, "ui_slot_weapon"),
    FW_EQUIP("Gloves", 220, 308, 100, "ui_slot_gloves"),
    FW_EQUIP("Boots", -220, 308, 100, "ui_slot_boots"),
    FW_EQUIP("Ring", 0, 336, 100, "ui_slot_ring"),
    FW_EQUIP("Shield", 220, 196, 100, "ui_slot_shield"),

    // Characteristics in two columns.
    {"StatsTitle", "Page2", A::Top, {0, 28, 400, 48}, K::Text, nullptr, 36},
    // Each name with what it means under it: the chance a rating gives, or the value's unit.
    FW_STAT_ROW(0, 36, 82), FW_STAT_ROW(1, 36, 138), FW_STAT_ROW(2, 36, 194), FW_STAT_ROW(3, 36, 250),
    FW_STAT_ROW(4, 36, 306), FW_STAT_ROW(5, 36, 362), FW_STAT_ROW(6, 36, 418), FW_STAT_ROW(7, 372, 82),
    FW_STAT_ROW(8, 372, 138), FW_STAT_ROW(9, 372, 194), FW_STAT_ROW(10, 372, 250), FW_STAT_ROW(11, 372, 306),
    FW_STAT_ROW(12, 372, 362),

    // Skills: free points (and the button that sells more), then the six skills.
    {"FreePointsCaption", "Page3", A::TopLeft, {36, 28, 260, 52}, K::Text, nullptr, 28, Align::Left},
    {"FreePoints", "Page3", A::TopLeft, {296, 28, 80, 52}, K::Text, nullptr, 32},
    {"BuyPoints", "Page3", A::TopLeft, {384, 24, 60, 60}, K::Button, "ui_btn_plus"},
    {"LearnCaption", "Page3", A::TopLeft, {472, 28, 220, 52}, K::Text, nullptr, 26},
    FW_SKILL_ROW(0, 92), FW_SKILL_ROW(1, 146), FW_SKILL_ROW(2, 200), FW_SKILL_ROW(3, 254), FW_SKILL_ROW(4, 308),
    FW_SKILL_ROW(5, 362),
    {"RequireLvl", "Page3", A::TopLeft, {36, 416, 648, 40}, K::Text, nullptr, 26},

    // Alchemy: four slots, each a resource for wood after some hours.
    {"CraftTitle", "Page4", A::Top, {0, 28, 400, 48}, K::Text, nullptr, 36},
    FW_CRAFT_ROW(0, 84), FW_CRAFT_ROW(1, 176), FW_CRAFT_ROW(2, 268), FW_CRAFT_ROW(3, 360),

    // Destruction: six places, the reward they would give, the button.
    {"DestroyTitle", "Page5", A::Top, {0, 28, 560, 48}, K::Text, nullptr, 36},
    FW_DESTROY(0), FW_DESTROY(1), FW_DESTROY(2), FW_DESTROY(3), FW_DESTROY(4), FW_DESTROY(5),
    {"RewardCaption", "Page5", A::TopLeft, {36, 222, 310, 56}, K::Text, nullptr, 30, Align::Right},
    {"RewardIcon", "Page5", A::TopLeft, {356, 218, 64, 64}, K::Picture, "resource_3"},
    {"RewardCount", "Page5", A::TopLeft, {428, 222, 120, 56}, K::Text, nullptr, 34, Align::Left},
    {"Destroy", "Page5", A::Bottom, {0, -40, 300, 96}, K::Button, nullptr, 32},

    // The bag.
    // The bag's board overlaps the page board's lower rim, so no scenery shows between the two.
    {"LeftSide", "", A::Bottom, {0, 0, 720, 504}, K::Group},
    {"BagBoard", "LeftSide", A::Centre, {0, 0, 720, 504}, K::Panel, "ui_panel_wide"},
    {"ItemsButton", "BagBoard", A::TopLeft, {32, 36, 88, 88}, K::Button, "ui_slot"},
    {"ItemsIcon", "ItemsButton", A::Centre, {0, 0, 76, 76}, K::Picture, "item_chest_1"},
    {"ResourcesButton", "BagBoard", A::TopLeft, {128, 36, 88, 88}, K::Button, "ui_slot"},
    {"ResourcesIcon", "ResourcesButton", A::Centre, {0, 0, 76, 76}, K::Picture, "resource_2"},
    {"Count", "BagBoard", A::TopLeft, {228, 52, 136, 56}, K::Text, nullptr, 34},
    {"BuySlot", "BagBoard", A::TopLeft, {372, 48, 64, 64}, K::Button, "ui_btn_plus"},
    {"BuyGems", "BagBoard", A::TopLeft, {456, 40, 80, 80}, K::Button, "ui_slot"},
    {"BuyGemsIcon", "BuyGems", A::Centre, {-4, -4, 56, 56}, K::Picture, "icon_gems"},
    {"BuyGemsPlus", "BuyGems", A::BottomRight, {4, 4, 36, 36}, K::Picture, "ui_btn_plus"},
    {"Close", "BagBoard", A::TopRight, {-24, 36, 88, 88}, K::Button, "ui_btn_close"},
    {"ItemsPage", "BagBoard", A::TopLeft, {28, 132, 664, 340}, K::Group},
    {"ItemWells", "ItemsPage", A::Centre, {0, 0, 664, 340}, K::Group},
    {"ItemList", "ItemsPage", A::Centre, {0, 0, 664, 340}, K::Group},
    {"ResourcesPage", "BagBoard", A::TopLeft, {28, 132, 664, 340}, K::Group},
    {"ResourceList", "ResourcesPage", A::Centre, {0, 0, 664, 340}, K::Group},
};

// The rank-up: what it gives, taken plain or doubled for gems.
#define FW_GAIN_ROW(r, y)                                                                              \
    {"Name" #r, "Board", A::TopLeft, {70, y, 290, 52}, K::Text, nullptr, 30, Align::Left},             \
    {"Gain" #r, "Board", A::TopLeft, {370, y, 120, 52}, K::Text, nullptr, 32, Align::Right}
// The board repeats the 560 by 600 box that the constructor gives windowUpgrade, so the two sizes
// change together. The two buttons are 230 wide with margins of 40, which leaves 20 between them,
// and each gain caption ends 4 units above its button.
constexpr Widget kUpgradeLayout[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 560, 600}, K::Panel},
    {"Title", "Board", A::Top, {0, 44, 360, 60}, K::Text, nullptr, 42},
    FW_GAIN_ROW(0, 130),
    FW_GAIN_ROW(1, 194),
    FW_GAIN_ROW(2, 258),
    {"PriceIcon", "Board", A::TopLeft, {352, 340, 44, 44}, K::Picture, "icon_gems"},
    {"Price", "Board", A::TopLeft, {400, 336, 80, 52}, K::Text, nullptr, 32, Align::Left},
    {"TakeGain", "Board", A::BottomLeft, {40, -156, 230, 36}, K::Text, nullptr, 24},
    {"DoubleGain", "Board", A::BottomRight, {-40, -156, 230, 36}, K::Text, nullptr, 24},
    {"Take", "Board", A::BottomLeft, {40, -52, 230, 100}, K::Button, nullptr, 32},
    {"Double", "Board", A::BottomRight, {-40, -52, 230, 100}, K::Button, nullptr, 36},
    {"Close", "Board", A::TopRight, {-16, 16, 80, 80}, K::Button, "ui_btn_close"},
};

// One skill point, for wood and Rune Dust or for gems.
constexpr Widget kSkillPointsLayout[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 560, 600}, K::Panel},
    {"Title", "Board", A::Top, {0, 44, 360, 60}, K::Text, nullptr, 42},
    {"PlusOne", "Board", A::Top, {0, 120, 440, 52}, K::Text, nullptr, 32},
    {"Icon", "Board", A::Top, {0, 180, 88, 88}, K::Picture, "ui_tab_skills"},
    {"WoodIcon", "Board", A::TopLeft, {70, 292, 48, 48}, K::Picture, "icon_wood"},
    {"WoodPrice", "Board", A::TopLeft, {124, 290, 140, 52}, K::Text, nullptr, 30, Align::Left},
    {"ResourceIcon", "Board", A::TopLeft, {64, 350, 60, 60}, K::Picture, "resource_3"},
    {"ResourcePrice", "Board", A::TopLeft, {124, 354, 140, 52}, K::Text, nullptr, 30, Align::Left},
    {"GemsIcon", "Board", A::TopLeft, {340, 322, 48, 48}, K::Picture, "icon_gems"},
    {"GemsPrice", "Board", A::TopLeft, {394, 320, 120, 52}, K::Text, nullptr, 30, Align::Left},
    {"BuyWood", "Board", A::BottomLeft, {40, -52, 230, 100}, K::Button, nullptr, 32},
    {"BuyGems", "Board", A::BottomRight, {-40, -52, 230, 100}, K::Button, nullptr, 32},
    {"Close", "Board", A::TopRight, {-16, 16, 80, 80}, K::Button, "ui_btn_close"},
};

// clang-format on

}  // namespace

// The base Window is constructed before the members, which is why window_Alchemy can already be
// given the Page4 widget in this list. Its callback and the ones bound below capture this, so the
// object has to stay at the same address for as long as they can be called.
InventoryWindow::InventoryWindow(InventoryServices& s)
    : Window(s.scene, s.sprites, s.windows, "Inventory", A::Top, kWindowBox, false, kLayout),
      windowUpgrade(s.scene, s.sprites, s.windows, "RankUp", A::Centre, {0, 0, 560, 600}, true,
                    kUpgradeLayout),
      window_buy_skill_points(s.scene, s.sprites, s.windows, "SkillPoints", A::Centre, {0, 0, 560, 600}, true,
                              kSkillPointsLayout),
      window_Item_Info(s),
      window_Resource_Info(s),
      window_AddInventory(s),
      window_BuyGems(s),
      window_Alchemy(s, widgets["Page4"], [this] { RefreshResources(); }),
      s_(s) {
    KeepClearOf({"Tab0", "Tab1", "Tab2", "Tab3", "Tab4", "Tab5", "LevelBadge", "ExpBar", "EquipTitle", "StatsTitle",
                 "FreePointsCaption", "FreePoints", "BuyPoints", "LearnCaption", "CraftTitle", "CraftTime0", "CraftTime1",
                 "CraftTime2", "CraftTime3", "DestroyTitle", "ItemsButton", "ResourcesButton", "Count", "BuySlot",
                 "BuyGems", "Close"});
    // Left and right are names only: leftSide is the bag in the lower half and rightSide the tabs
    // and hero pages in the upper half. They are separate groups so that OnOpenLeftSideClicked can
    // show the bag alone.
    leftSide = &widgets["LeftSide"];
    rightSide = &widgets["RightSide"];
    // Tab i opens page i, and the rest of the class relies on these numbers: 0 main stats, 1
    // equipment, 2 characteristics, 3 skills, 4 alchemy, 5 destruction.
    for (int i = 0; i < kPages; ++i) {
        const std::string n = std::to_string(i);
        window_Inventory_mini[static_cast<std::size_t>(i)] = &widgets["Page" + n];
        button_Inventory_mini[static_cast<std::size_t>(i)] = &widgets["Tab" + n];
        // The number is captured by value, so each tab keeps its own. A reference would outlive
        // the loop variable.
        Bind(widgets["Tab" + n], [this, i] { OnBagButtonClicked(i); });
    }
    // Fills the label and image pointers that the refresh methods use without a null check, so it
    // has to run before the first refresh.
    BuildHeroPages();
    BuildBag();

    // The way in: a bag button on the main screen, beside the attack button.
    if (Node* hud = s.scene.Find("Canvas/HUD")) {
        Node& bag = s.scene.Create("BagButton", hud);
        // With y growing downwards, 1280 - 96 = 1184 puts the button 96 units above the bottom
        // edge of the screen, as far as it is from the left edge.
        bag.localPosition = {96, 1280 - 96, 0};
        bag.image().sprite = s.sprites.Id("ui_btn_bag");
        bag.image().size = {128, 128};
        bag.button().size = {128, 128};
        Bind(bag, [this] { OnOpenInventoryClicked(); });
        Node& dot = s.scene.Create("NewDot", &bag);
        dot.localPosition = {42, -42, 0};  // on the button's upper right rim
        dot.image().sprite = s.sprites.Id("ui_dot_new");
        dot.image().size = {34, 34};
        dot.SetActive(false);
        // Stays null when the scene has no HUD, which is why MarkNew and OnOpenInventoryClicked
        // test it first.
        newDot = &dot;
        coveredHud_.push_back(&bag);
        // Added only when found, so CoverHud can walk the list without checking for null.
        if (Node* attack = hud->Find("AttackButton")) coveredHud_.push_back(attack);
    }
    // The first page a player sees is the equipment, with the main stats a tab away.
    for (int i = 0; i < kPages; ++i) window_Inventory_mini[static_cast<std::size_t>(i)]->SetActive(i == 1);
    // A grey tab marks the page that is open, the same rule OnBagButtonClicked keeps. The start
    // state is set directly because that method would also refresh the window and play a sound.
    for (int i = 0; i < kPages; ++i)
        button_Inventory_mini[static_cast<std::size_t>(i)]->image().tint = i == 1 ? kGrey : kWhite;
}

// Runs once, from the constructor. It looks the widgets up by name and keeps pointers to those
// that change, so the refresh methods here need no lookups by string. Labels with translated
// wording are also handed to InterfaceTexts, which then points into this window's widgets, and
// each button gets its handler.
void InventoryWindow::BuildHeroPages() {
    InterfaceTexts& t = s_.texts;
    const Layout& w = widgets;
    // Main stats.
    text_lvl_value = &w.text("Level");
    text_exp_value = &w.text("Exp");
    exp_bar = &w["ExpFill"].image();
    // The pivot moves from the middle to the left edge, which alone would push the fill right by
    // half its width. The shift of 196 on the next line is half of the 392 in kLayout and takes
    // that back; a new width there needs a new shift here.
    exp_bar->pivot = {0, 0.5f};
    w["ExpFill"].localPosition.x -= 196;  // the fill grows from the bar's left end
    // The order strength, agility, intellect is the order of the arrays in MainStats. The same
    // index picks the name, the prices, the invested resource and the stat passed to the click
    // handlers.
    Label* const statNames[] = {&w.text("StatName0"), &w.text("StatName1"), &w.text("StatName2")};
    t.mainStatsStrength = statNames[0];
    t.mainStatsAgility = statNames[1];
    t.mainStatsIntellect = statNames[2];
    text_strength_value = &w.text("StatValue0");
    text_agility_value = &w.text("StatValue1");
    text_intellect_value = &w.text("StatValue2");
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        const auto k = static_cast<std::size_t>(i);
        statNames[k]->SetColor(kCream);
        text_wood_requirements[k] = &w.text("WoodPrice" + n);
        text_resource_invested[k] = &w.text("ResInvested" + n);
        text_wood_gain[k] = &w.text("WoodGain" + n);
        text_wood_gain[k]->SetColor(kGreen);
        // Kept as a node rather than a label because RefreshMainStats hides the whole button once
        // the stat's resource is filled.
        plus[k] = &w["ResPut" + n];
        icons_Resource[k] = &w["ResIcon" + n].image();
        Bind(w["WoodUp" + n], [this, i] { OnWoodUpgradeStatClicked(i); });
        Bind(*plus[k], [this, i] { OnPutResourceClicked(i); });
    }
    buttonUpgrade = &w["RankUp"];
    t.mainStatsUpgradeRank = &w.text("RankUp");
    Bind(*buttonUpgrade, [this] { OnUpgradeMainStatsClicked(); });

    // The rank-up confirmation.
    const Layout& u = windowUpgrade.widgets;
    u.text("Title").SetColor(kGold);
    t.mainUpgradeStatsTitle = &u.text("Title");
    t.mainUpgradeStatsStrength = &u.text("Name0");
    t.mainUpgradeStatsAgility = &u.text("Name1");
    t.mainUpgradeStatsIntellect = &u.text("Name2");
    t.mainUpgradeStatsTake = &u.text("Take");
    // One figure serves all three stats and is read here once, so a later change of the parameter
    // would not reach these labels.
    const std::string gain = "+" + std::to_string(s_.character.params.UpgradeMainStats);
    for (const char* g : {"Gain0", "Gain1", "Gain2"}) u.text(g).SetText(gain);
    // These two are left without text here. RefreshRankUpGains fills them, and
    // OnUpgradeMainStatsClicked calls it just before the window appears.
    text_rank_gain = &u.text("TakeGain");
    text_rank_gain_double = &u.text("DoubleGain");
    text_rank_gain->SetColor(kGreen);
    text_rank_gain_double->SetColor(kGreen);
    // A sign that reads the same in every language, so it is set once and not registered with
    // InterfaceTexts.
    u.text("Double").SetText("\u00D72");
    u.text("Price").SetText("2");  // the doubled rank-up's price in gems, as the hero's rules charge it
    // The flag tells the two offers apart: false takes the plain rank-up, true the doubled one
    // that costs gems.
    Bind(u["Take"], [this] { OnUpgradeMainStatsAcceptClicked(false); });
    Bind(u["Double"], [this] { OnUpgradeMainStatsAcceptClicked(true); });
    Bind(u["Close"], [this] { windowUpgrade.Hide(); });

    // Equipment.
    t.equipTitle = &w.text("EquipTitle");
    w.text("EquipTitle").SetColor(kGold);
    for (int i = 0; i < Item::kTypeCount; ++i) {
        const std::string name = std::string("Equip") + Item::kTypeNames[static_cast<std::size_t>(i)];
        eqquipedItemsIcons[static_cast<std::size_t>(i)] = &w[name + "Icon"];
        equipEnchantLevel[static_cast<std::size_t>(i)] = &w.text(name + "Enchant");
        w[name + "Icon"].SetActive(false);
        Bind(w[name], [this, i] { OnItemEquipmentClicked(i); });
    }

    // Characteristics.
    t.statsTitle = &w.text("StatsTitle");
    w.text("StatsTitle").SetColor(kGold);
    // The layout has thirteen rows, numbered 0 to 12, and row i shows the characteristic whose
    // enum value is i. Adding a row means changing the layout, this bound and the size of the
    // arrays.
    for (std::size_t i = 0; i < 13; ++i) {
        text_stats_name[i] = &w.text("CharName" + std::to_string(i));
        text_stats_value[i] = &w.text("CharValue" + std::to_string(i));
        text_stats_meaning[i] = &w.text("CharMeaning" + std::to_string(i));
        text_stats_name[i]->SetColor(kMuted);
        text_stats_meaning[i]->SetColor(kMuted);
    }

    // Skills.
    t.skillFreePoints = &w.text("FreePointsCaption");
    t.skillLearn = &w.text("LearnCaption");
    w.text("LearnCaption").SetColor(kMuted);
    text_free_points_value = &w.text("FreePoints");
    // The index is also the id passed to LearnPoint. The first three skills are the main stats;
    // numbers 3 to 5 are the ones that wait for a level.
    Label* const skillNames[] = {&w.text("SkillName0"), &w.text("SkillName1"), &w.text("SkillName2"),
                                 &w.text("SkillName3"), &w.text("SkillName4"), &w.text("SkillName5")};
    t.skillStrength = skillNames[0];
    t.skillAgility = skillNames[1];
    t.skillIntellect = skillNames[2];
    t.skillAccuracy = skillNames[3];
    t.skillCritChance = skillNames[4];
    t.skillArmorPenetr = skillNames[5];
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        skillNames[k]->SetColor(kCream);
        text_stats_points_values[k] = &w.text("SkillPoints" + std::to_string(i));
        Bind(w["Learn" + std::to_string(i)], [this, i] { OnSkillLearnClicked(i); });
    }
    // The learn buttons of the skills that wait for a level stay dim until it is reached.
    for (std::size_t i = 0; i < 3; ++i) {
        // Marker 0 belongs to Learn3, marker 2 to Learn5. This split has to agree with the id > 2
        // test in OnSkillLearnClicked. Only the tint changes: the buttons stay bound, so a tap on
        // a dim one still reaches LearnPoint.
        require_lvl_skills[i] = &w["Learn" + std::to_string(i + 3)].image();
        require_lvl_skills[i]->tint = kGrey;
    }
    // The same widget is kept twice, here as a node to show or hide and on the next line as a
    // label whose wording InterfaceTexts sets.
    require_lvl_message_skills = &w["RequireLvl"];
    t.skillRequireLvl = &w.text("RequireLvl");
    w.text("RequireLvl").SetColor({1.f, 0.55f, 0.45f, 1});
    Bind(w["BuyPoints"], [this] { OnOpenWindowBuySkillPointsClicked(); });

    const Layout& b = window_buy_skill_points.widgets;
    b.text("Title").SetColor(kGold);
    t.skillsUpgradeTitle = &b.text("Title");
    t.skillsPlusFreepoint = &b.text("PlusOne");
    t.skillsFreepointBuyWood = &b.text("BuyWood");
    t.skillsFreepointBuyGems = &b.text("BuyGems");
    // The three prices get their text in RefreshSkills, not here, because they change with
    // purchases.
    text_buy_points_wood_price = &b.text("WoodPrice");
    text_buy_points_resource_price = &b.text("ResourcePrice");
    text_buy_points_gems_price = &b.text("GemsPrice");
    Bind(b["BuyWood"], [this] { OnSkillBuyPointWoodClicked(); });
    Bind(b["BuyGems"], [this] { OnSkillBuyPointGemsClicked(); });
    Bind(b["Close"], [this] { OnCloseWindowBuySkillPointsClicked(); });

    // Alchemy.
    t.craftTitle = &w.text("CraftTitle");
    w.text("CraftTitle").SetColor(kGold);
    // Pointers to the label fields of InterfaceTexts, so the loop can fill craftCreate0 to
    // craftCreate3 and craftTake0 to craftTake3 by index. The assignment through *create[k] writes
    // into the field itself.
    Label** const create[] = {&t.craftCreate0, &t.craftCreate1, &t.craftCreate2, &t.craftCreate3};
    Label** const take[] = {&t.craftTake0, &t.craftTake1, &t.craftTake2, &t.craftTake3};
    for (int i = 0; i < GameClock::kCraftSlots; ++i) {
        const std::string n = std::to_string(i);
        const auto k = static_cast<std::size_t>(i);
        const CraftSlot& slot = s_.alchemy.craftSlot(i);
        // Must be a reference: the loop fills the view inside window_Alchemy, and a copy would be
        // lost at the end of each pass.
        auto& view = window_Alchemy.craftSlots[k];
        view.textCraftTime = &w.text("CraftTime" + n);
        view.craftButton = &w["Craft" + n];
        view.getButton = &w["Take" + n];
        *create[k] = &w.text("Craft" + n);
        *take[k] = &w.text("Take" + n);
        // What a slot yields and what it costs in wood are read once, when the window is built.
        w["CraftIcon" + n].image().sprite = s_.dataResources.IconOf(slot.rewardResourceId);
        w.text("CraftWood" + n).SetText(Num(slot.woodCost));
        w.text("CraftName" + n).SetColor(kCream);
        view.name = &w.text("CraftName" + n);
        Bind(w["Craft" + n], [this, i] { window_Alchemy.OnCraftClicked(i); });
        Bind(w["Take" + n], [this, i] { window_Alchemy.OnGetResultClicked(i); });
    }
    // The clock is given a pointer to a member of this window, so it must not use it after the
    // window is gone. It is set after the loop, when the widgets of all the slots are in place.
    s_.managerTime.windowAlchemy = &window_Alchemy;

    // Destruction.
    t.destroyTitle = &w.text("DestroyTitle");
    w.text("DestroyTitle").SetColor(kGold);
    t.destroyReward = &w.text("RewardCaption");
    t.destroyAction = &w.text("Destroy");
    resourceCount = &w.text("RewardCount");
    // The layout provides Place0 to Place5. A larger ItemDestructor::maxItems needs more
    // FW_DESTROY rows, or this loop asks for widgets the table does not have.
    for (int i = 0; i < ItemDestructor::maxItems; ++i) {
        const std::string n = std::to_string(i);
        destroyIcons[static_cast<std::size_t>(i)] = &w["Place" + n + "Icon"];
        destroyEnchantLevel[static_cast<std::size_t>(i)] = &w.text("Place" + n + "Enchant");
        Bind(w["Place" + n], [this, i] { OnDestructionPlaceClicked(i); });
    }
    Bind(w["Destroy"], [this] { OnDestroyItemsClicked(); });
}

// The one call that the click handlers make after a change. It redraws one page of the bag and the
// hero page that is active, and leaves the others stale until they are opened, since opening a
// page comes back here. The equipment page has no branch of its own.
void InventoryWindow::RefreshShownWindows() {
    // Emptied at the start, so afterwards the log tells which pages this refresh reached. Methods
    // that are called directly, such as RefreshSkills, add to it without clearing it.
    refreshLog.clear();
    // The parent of the item list decides which half of the bag is redrawn: if it is active the
    // items are, otherwise the resources.
    if (list_inventory_items->parent()->activeSelf())
        OnItemsWindowOpenClicked(false);
    else
        OnResourceWindowOpenClicked(false);
    auto active = [this](int page) {
        return window_Inventory_mini[static_cast<std::size_t>(page)]->activeSelf();
    };
    // A chain is enough because OnBagButtonClicked switches all pages off before it turns one on,
    // so no two are active together. The order of the branches has no effect.
    if (active(5)) {
        UpdateDestroyWindow();
    } else if (active(0)) {
        RefreshMainStats();
    } else if (active(3)) {
        RefreshSkills();
    } else if (active(2)) {
        RefreshCharacteristics();
    } else if (active(4)) {
        // Logged here because the update belongs to another class; the main stats, skills and
        // characteristics add their own entry.
        refreshLog.emplace_back("page4");
        window_Alchemy.UpdateWindow();
    }
}

// Both ways of opening pass true and OnCloseInventoryClicked passes false. A path that hides the
// window without the second call would leave the main screen without its buttons.
void InventoryWindow::CoverHud(bool covered) {
    // The window lies over the attack and bag buttons: while it is open they are not there to be
    // pressed, by a tap, by Space or by a script.
    for (Node* b : coveredHud_) b->SetActive(!covered);
}

// Opens the bag without the hero pages. Unlike OnOpenInventoryClicked it leaves the new-item dot
// as it is and plays no sound itself.
void InventoryWindow::OnOpenLeftSideClicked() {
    leftSide->SetActive(true);
    rightSide->SetActive(false);
    Show();
    CoverHud(true);
    RefreshShownWindows();
}

// Can be called any number of times; the dot stays lit until OnOpenInventoryClicked clears it.
void InventoryWindow::MarkNew() {
    if (newDot) newDot->SetActive(true);
}

// Opens both halves on whichever page was active last, since no tab is chosen here. The contents
// are refreshed before Show, so old figures are not what appears first.
void InventoryWindow::OnOpenInventoryClicked() {
    if (newDot) newDot->SetActive(false);  // looked at
    leftSide->SetActive(true);
    // Needed even if the window was open before, because OnOpenLeftSideClicked may have switched
    // this half off.
    rightSide->SetActive(true);
    RefreshShownWindows();
    Show();
    CoverHud(true);
    s_.audio.PlayInventory(6);
}

void InventoryWindow::OnCloseInventoryClicked() {
    // Has to come before Hide, after which shown() would no longer tell that the player had the
    // page in front of them. Closing a window that is not open therefore does not count as a look.
    if (shown() && pageShown(2)) MarkCharacteristicsSeen();
    Hide();
    CoverHud(false);
    window_Item_Info.Hide();
    window_Resource_Info.Hide();
    // Either pointer may be null, so it is tested before use. These windows do not stay open
    // without the inventory.
    if (window_BlackSmith && window_BlackSmith->shown()) window_BlackSmith->CloseWithInventory();
    if (window_Enchanter && window_Enchanter->shown()) window_Enchanter->CloseWithInventory();
    s_.audio.PlayInventory(5);
}

// Switches pages in a fixed order: note what was seen, turn everything off, turn one page on, then
// refresh. The refresh comes last because it reads the active flags to decide what to draw.
void InventoryWindow::OnBagButtonClicked(int id) {
    // The id becomes an array index below, so a number outside 0 to kPages - 1 is dropped without
    // a sound or a change.
    if (id < 0 || id >= kPages) return;
    // Checked before the loop hides page 2. Tapping the characteristics tab while it is open does
    // not count as leaving, so its colours stay; going to another tab does, and the next visit
    // starts plain.
    if (id != 2 && pageShown(2)) MarkCharacteristicsSeen();
    for (std::size_t i = 0; i < button_Inventory_mini.size(); ++i) {
        window_Inventory_mini[i]->SetActive(false);
        button_Inventory_mini[i]->image().tint = kWhite;
    }
    window_Inventory_mini[static_cast<std::size_t>(id)]->SetActive(true);
    button_Inventory_mini[static_cast<std::size_t>(id)]->image().tint = kGrey;
    RefreshShownWindows();
    s_.audio.PlayInventory(0);
}

// Everything is read anew from the character, so this can follow any change. It shows the present
// figures and also what the next wood point in each stat would bring.
void InventoryWindow::RefreshMainStats() {
    refreshLog.emplace_back("page0");
    const Character& h = s_.character;
    const MainStats& m = h.mainStats;
    SetBadgeNumber(*text_lvl_value, h.Level, s_.scene.language, 4, kBadgeLevelSize, kBadgeLevelBox);
    text_exp_value->SetText(Num(h.Exp) + " / " + Num(h.ExpRequire()));
    // Cast before dividing: 150 of 600 gives a fill of 0.25, where a whole-number division would
    // give 0 until the bar was full. ExpRequire must not be zero here.
    exp_bar->fill = static_cast<float>(h.Exp) / static_cast<float>(h.ExpRequire());
    text_strength_value->SetText(Num(m.Stats[0]));
    text_agility_value->SetText(Num(m.Stats[1]));
    text_intellect_value->SetText(Num(m.Stats[2]));
    for (std::size_t i = 0; i < 3; ++i) {
        text_wood_requirements[i]->SetText(Num(m.WoodRequire[i]));
        text_resource_invested[i]->SetText(Num(m.ResourceInvested[i]) + " / " +
                                           Num(m.ResourceRequire[i]));
        // Asks for the main stats as they would be after one wood point in stat i, without
        // spending anything, and lets GainText put the difference into words.
        text_wood_gain[i]->SetText(GainText(m.StatsAfterWoodPoint(static_cast<int>(i)), false));
    }
    RefreshRankUpGains();
    // The rank-up button exists for the player only while all three resources are full.
    buttonUpgrade->SetActive(m.ResourceFilledAll());
    // The row number doubles as the resource id: row 0 takes resource 0, and so on. A filled row
    // loses its plus button and swaps the inactive icon for the full one.
    for (std::size_t i = 0; i < icons_Resource.size(); ++i) {
        const int id = static_cast<int>(i);
        const bool filled = m.ResourceFilled(id);
        plus[i]->SetActive(!filled);
        icons_Resource[i]->sprite =
            filled ? s_.dataResources.IconOf(id) : s_.dataResources.IconInactiveOf(id);
    }
}

// Works out all characteristics twice, for the present main stats and for the given ones, and
// writes the differences as a list. If attack goes from 20 to 23, its part is "+3", the unit if
// there is one, and the name. With attackOnly every other characteristic is passed over.
std::string InventoryWindow::GainText(const std::array<int, 3>& mainStatsAfter, bool attackOnly) const {
    // Both sides through the same rule, so a gain never mixes in a stale figure.
    const Character& h = s_.character;
    const CharacteristicArray now = h.StatsWith(h.mainStats.Stats), after = h.StatsWith(mainStatsAfter);
    std::string text;
    int shown = 0;
    // Characteristics before Attack_speed are left out, and the list stops after two entries. They
    // are taken in enum order, not by size, so a large third gain is not shown.
    for (std::size_t k = Index(Characteristic::Attack_speed); k < now.size() && shown < 2; ++k) {
        const auto c = static_cast<Characteristic>(k);
        if (attackOnly && c != Characteristic::Attack) continue;
        const int gain = after[k] - now[k];
        // A characteristic that does not change is skipped, so the text may come out empty. For
        // attackOnly a zero is kept and reads "+0".
        if (gain == 0 && !attackOnly) continue;
        if (!text.empty()) text += ", ";
        // The sign is written separately, with the true minus character, so the number after it
        // must be positive: a gain of -7 becomes the minus and then 7. Widening to 64 bits before
        // the negation keeps even the smallest int from overflowing.
        text += gain < 0 ? "\u2212" : "+";
        text +=
            NumberFormat::Short(gain < 0 ? -static_cast<std::int64_t>(gain) : gain, s_.scene.language, 6) +
            s_.dataItemCreator.GetAddToValue(c) + " " + s_.dataItemCreator.GetStatName(c);
        ++shown;
    }
    return text;
}

// The arguments 1 and 2 stand for the plain and the doubled rank-up, matching the Take and Double
// buttons. Called with the page and again on opening the confirmation, so the offer matches the
// hero at that moment.
void InventoryWindow::RefreshRankUpGains() {
    const Character& h = s_.character;
    text_rank_gain->SetText(GainText(h.mainStats.StatsAfterRankUp(1), true));
    text_rank_gain_double->SetText(GainText(h.mainStats.StatsAfterRankUp(2), true));
}

// Gives the small line under a characteristic's name, worked out from the hero's current value.
// Characteristics without a case get an empty text, which also clears whatever the label held.
std::string InventoryWindow::Meaning(Characteristic c) const {
    using L = InterfaceTexts::Line;
    const InterfaceTexts& t = s_.texts;
    const int value = s_.character.stat(c);
    // A rating's share against the next tree's defence, by the rule each blow is resolved with,
    // in whole percents cut down (taken to a tenth first, so 0.94 in single precision reads 94).
    auto chance = [&](L line, int defence) {
        // There may be no share to show, and then the line stays empty instead of claiming a
        // chance.
        const auto share = Tree::RatingShare(value, defence);
        if (!share) return std::string();
        // A share of 0.947 becomes 947, and the whole-number division by 10 leaves 94.
        return t.Format(line, "n", Num(std::lround(*share * 1000.f) / 10));
    };
    // An empty std::function throws when called, so it is tested first, and a default TreeDefences
    // stands in for the missing tree.
    const TreeDefences tree = s_.treeAhead ? s_.treeAhead() : TreeDefences{};
    switch (c) {
        case Characteristic::Accuracy:
            return chance(L::ChanceToHit, tree.evasion);
        case Characteristic::Armor_penetration:
            return chance(L::ChanceToPierce, tree.armor);
        case Characteristic::Crit_chance:
            return chance(L::ChanceToCrit, tree.resistance);
        // This case and the next show the tree's chance to dodge or block, not the hero's chance
        // to succeed. The raw result can fall outside the scale, so it is clamped: -15 reads 0 and
        // 130 reads 100.
        case Characteristic::Hit_rating:
            return t.Format(L::TreeDodges, "n",
                            Num(std::clamp(Tree::DodgeChance(tree.dodge, value), 0, 100)));
        case Characteristic::Disclosure:
            return t.Format(L::TreeBlocks, "n",
                            Num(std::clamp(Tree::BlockChance(tree.block, value), 0, 100)));
        // Shown in thousandths of a second: a swing of 1.25 seconds reads 1250.
        case Characteristic::Attack_speed:
            return t.Format(L::SwingTime, "n", Num(std::lround(Player::SwingSeconds(value) * 1000.f)));
        case Characteristic::Crit_strength:
            return t.Format(L::CritDamage, "n", Num(Tree::CritBonus(value)));
        case Characteristic::Poisoning:
            return t.Format(L::PoisonDamage, "n", Num(value));
        // The value beside the name already is the damage, so this line carries no number.
        case Characteristic::Attack:
            return t.Text(L::DamagePerBlow);
        default:
            return {};
    }
}

// Takes a copy of the figures as the player leaves the characteristics page, by another tab or by
// closing the window. The flag separates a real snapshot from the state before the first look.
void InventoryWindow::MarkCharacteristicsSeen() {
    seenStats_ = s_.character.finalStats;
    seenStatsValid_ = true;
}

void InventoryWindow::RefreshCharacteristics() {
    refreshLog.emplace_back("page2");
    // The smaller of the two counts, so neither the characteristics nor the labels are read past
    // their end. Characteristics beyond the thirteenth would not be shown.
    const int count =
        std::min<int>(s_.dataItemCreator.GetStatsCount(), static_cast<int>(text_stats_name.size()));
    for (int id = 0; id < count; ++id) {
        const auto c = static_cast<Characteristic>(id);
        const auto k = static_cast<std::size_t>(id);
        text_stats_name[k]->SetText(s_.dataItemCreator.GetStatName(c));
        const int value = s_.character.finalStats[k];
        text_stats_value[k]->SetText(Num(value) + s_.dataItemCreator.GetAddToValue(c));
        text_stats_meaning[k]->SetText(Meaning(c));
        // What changed since the page was last looked at stands out until it is looked at again.
        const int before = seenStatsValid_ ? seenStats_[k] : value;
        // With 40 at the last look, 45 is green, 38 red and 40 white. Without a snapshot the value
        // is compared with itself and stays white. The snapshot is not touched here, so refreshing
        // the open page keeps the colours.
        text_stats_value[k]->SetColor(value > before ? kGreen : value < before ? kRed : kWhite);
    }
}

// Fills both the skills page and the prices in the window that sells points, so it is called for
// either, whether or not page 3 is active.
void InventoryWindow::RefreshSkills() {
    refreshLog.emplace_back("page3");
    const Character& h = s_.character;
    const Skills& sk = h.skills;
    // A hero exactly at the required level already passes. Below it the markers keep the grey from
    // BuildHeroPages; once it is reached they turn white, and nothing here dims them again.
    if (h.Level < Skills::levelRequire) {
        require_lvl_message_skills->SetActive(true);
    } else {
        require_lvl_message_skills->SetActive(false);
        for (Image* marker : require_lvl_skills) marker->tint = kWhite;
    }
    text_free_points_value->SetText(Num(sk.FreePoints));
    for (std::size_t i = 0; i < text_stats_points_values.size(); ++i)
        text_stats_points_values[i]->SetText(Num(sk.StatPoints[i]));
    text_buy_points_wood_price->SetText(Num(sk.woodPrice));
    text_buy_points_resource_price->SetText(Num(sk.resourcePrice));
    text_buy_points_gems_price->SetText(Num(sk.gemsPrice));
}

// The rule both checks and pays, and a false result ends the click with nothing changed on screen.
// Success spends wood, so the currency bar is refreshed as well as the window.
void InventoryWindow::OnWoodUpgradeStatClicked(int id) {
    if (!s_.character.mainStats.UpgradeStatWood(id)) return;
    s_.feedback.RefreshCurrency();
    RefreshShownWindows();
    s_.audio.PlayInventory(2);
}

// When the last unit goes in, the refresh does the rest: RefreshMainStats hides this plus button,
// lights the icon and, if all three stats are full, shows the rank-up button.
void InventoryWindow::OnPutResourceClicked(int id) {
    if (!s_.character.mainStats.PutResource(id)) return;
    RefreshShownWindows();
    s_.audio.PlayInventory(2);
}

// Only opens the confirmation; nothing is spent until Take or Double is pressed. The condition is
// tested again here, so a call that does not come from the visible button cannot open it early.
void InventoryWindow::OnUpgradeMainStatsClicked() {
    if (!s_.character.mainStats.ResourceFilledAll()) return;
    RefreshRankUpGains();
    windowUpgrade.Show();
    s_.audio.PlayInventory(8);
}

// If the rank-up is refused, for instance the doubled one, the confirmation stays open and the
// plain choice remains available.
void InventoryWindow::OnUpgradeMainStatsAcceptClicked(bool adBonus) {
    if (!s_.character.mainStats.UpgradeMainStats(adBonus)) return;
    // Hidden by hand because RefreshShownWindows reaches RefreshMainStats only while page 0 is
    // active.
    buttonUpgrade->SetActive(false);
    windowUpgrade.Hide();
    RefreshShownWindows();
    s_.audio.PlayInventory(2);
}

void InventoryWindow::OnOpenWindowBuySkillPointsClicked() {
    // Before Show, so the window opens with the present prices.
    RefreshSkills();
    window_buy_skill_points.Show();
    s_.audio.PlayInventory(2);
}

void InventoryWindow::OnCloseWindowBuySkillPointsClicked() {
    window_buy_skill_points.Hide();
}

// A refused purchase changes nothing here. After a successful one the window stays open, so the
// player can buy again at the new price.
void InventoryWindow::OnSkillBuyPointWoodClicked() {
    if (!s_.character.skills.BuyFreePoints(Currency::Wood)) return;
    RefreshShownWindows();
    RefreshSkills();  // the prices in the window grew, whichever page is shown
    s_.audio.PlayInventory(1);
}

void InventoryWindow::OnSkillBuyPointGemsClicked() {
    if (!s_.character.skills.BuyFreePoints(Currency::Gems)) return;
    RefreshShownWindows();
    // Same reason as for the wood purchase. With page 3 active it runs twice, which only repeats
    // the texts and adds a second "page3" to the log.
    RefreshSkills();
    s_.audio.PlayInventory(1);
}

void InventoryWindow::OnSkillLearnClicked(int id) {
    // The second argument is true for skills 3 to 5, the ones behind the level requirement. The
    // result is tested only as yes or no, so the notice cannot say what was missing and uses the
    // unnamed shortage.
    if (!s_.character.skills.LearnPoint(id, id > 2)) {
        s_.feedback.ShowErrorNotEnough(Shortage::Unnamed);
        return;
    }
    RefreshShownWindows();
    s_.audio.PlayInventory(2);
}

}  // namespace fw
