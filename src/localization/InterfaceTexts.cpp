/*
 * Serves the current language's interface text in two ways. Whole labels are bound through a
 * static table of line numbers and member pointers, and TranslateKeys writes them in one pass;
 * texts composed on demand are read later through Text and Format from the copy of the lines that
 * TranslateKeys keeps. A successful TranslateKeys therefore has to come first for either way to
 * give text. LineOf goes back from a label to its line over the same table, so a new label needs
 * its field and its row, while a line used only in composed text needs no row.
 */
#include "localization/InterfaceTexts.h"
namespace fw {

// Line of the interface key file and the label that shows it.
const InterfaceTexts::Binding InterfaceTexts::kBindings[] = {
    {0, "mainStatsStrength", &InterfaceTexts::mainStatsStrength},
    {0, "skillStrength", &InterfaceTexts::skillStrength},
    {1, "mainStatsAgility", &InterfaceTexts::mainStatsAgility},
    {1, "skillAgility", &InterfaceTexts::skillAgility},
    {2, "mainStatsIntellect", &InterfaceTexts::mainStatsIntellect},
    {2, "skillIntellect", &InterfaceTexts::skillIntellect},
    {3, "mainUpgradeStatsStrength", &InterfaceTexts::mainUpgradeStatsStrength},
    {4, "mainUpgradeStatsAgility", &InterfaceTexts::mainUpgradeStatsAgility},
    {5, "mainUpgradeStatsIntellect", &InterfaceTexts::mainUpgradeStatsIntellect},
    {6, "mainUpgradeStatsTitle", &InterfaceTexts::mainUpgradeStatsTitle},
    {6, "skillsUpgradeTitle", &InterfaceTexts::skillsUpgradeTitle},
    {6, "energyUpgrades", &InterfaceTexts::energyUpgrades},
    {7, "mainUpgradeStatsTake", &InterfaceTexts::mainUpgradeStatsTake},
    {8, "equipTitle", &InterfaceTexts::equipTitle},
    {9, "statsTitle", &InterfaceTexts::statsTitle},
    {10, "skillAccuracy", &InterfaceTexts::skillAccuracy},
    {11, "skillCritChance", &InterfaceTexts::skillCritChance},
    {12, "skillArmorPenetr", &InterfaceTexts::skillArmorPenetr},
    {13, "skillFreePoints", &InterfaceTexts::skillFreePoints},
    {14, "skillLearn", &InterfaceTexts::skillLearn},
    {15, "skillRequireLvl", &InterfaceTexts::skillRequireLvl},
    {16, "skillsPlusFreepoint", &InterfaceTexts::skillsPlusFreepoint},
    {17, "skillsFreepointBuyWood", &InterfaceTexts::skillsFreepointBuyWood},
    {17, "skillsFreepointBuyGems", &InterfaceTexts::skillsFreepointBuyGems},
    {17, "buySlotAction", &InterfaceTexts::buySlotAction},
    {18, "craftTitle", &InterfaceTexts::craftTitle},
    {18, "energyCrafts", &InterfaceTexts::energyCrafts},
    {19, "craftCreate0", &InterfaceTexts::craftCreate0},
    {19, "craftCreate1", &InterfaceTexts::craftCreate1},
    {19, "craftCreate2", &InterfaceTexts::craftCreate2},
    {19, "craftCreate3", &InterfaceTexts::craftCreate3},
    {19, "blackSmithCreate", &InterfaceTexts::blackSmithCreate},
    {20, "craftTake0", &InterfaceTexts::craftTake0},
    {20, "craftTake1", &InterfaceTexts::craftTake1},
    {20, "craftTake2", &InterfaceTexts::craftTake2},
    {20, "craftTake3", &InterfaceTexts::craftTake3},
    {20, "midasTake0", &InterfaceTexts::midasTake0},
    {20, "midasTake1", &InterfaceTexts::midasTake1},
    {20, "midasTake2", &InterfaceTexts::midasTake2},
    {21, "destroyTitle", &InterfaceTexts::destroyTitle},
    {22, "destroyReward", &InterfaceTexts::destroyReward},
    {23, "destroyAction", &InterfaceTexts::destroyAction},
    {24, "buySlotTitle", &InterfaceTexts::buySlotTitle},
    {25, "buySlotPlusOne", &InterfaceTexts::buySlotPlusOne},
    {26, "resourceUse", &InterfaceTexts::resourceUse},
    {27, "itemLevel", &InterfaceTexts::itemLevel},
    {28, "itemEquip", &InterfaceTexts::itemEquip},
    {29, "itemUnEquip", &InterfaceTexts::itemUnEquip},
    {30, "itemAddDestruction", &InterfaceTexts::itemAddDestruction},
    {30, "itemAddBlackSmith", &InterfaceTexts::itemAddBlackSmith},
    {30, "itemAddEnchanter", &InterfaceTexts::itemAddEnchanter},
    {31, "itemRemoveDestruction", &InterfaceTexts::itemRemoveDestruction},
    {31, "itemRemoveBlackSmith", &InterfaceTexts::itemRemoveBlackSmith},
    {31, "itemRemoveEnchanter", &InterfaceTexts::itemRemoveEnchanter},
    {32, "energyBuyTitle", &InterfaceTexts::energyBuyTitle},
    {33, "energyBuyAvailable", &InterfaceTexts::energyBuyAvailable},
    {34, "energyBuyWatch", &InterfaceTexts::energyBuyWatch},
    {36, "swapGems", &InterfaceTexts::swapGems},
    {36, "shopSwap", &InterfaceTexts::shopSwap},
    {37, "blackSmithTitle", &InterfaceTexts::blackSmithTitle},
    {38, "blackSmithCreate5000", &InterfaceTexts::blackSmithCreate5000},
    {39, "fortuneTitle", &InterfaceTexts::fortuneTitle},
    {40, "fortuneFree", &InterfaceTexts::fortuneFree},
    {41, "fortuneRotate1", &InterfaceTexts::fortuneRotate1},
    {42, "chestSelection", &InterfaceTexts::chestSelection},
    {43, "chestOpenBy0", &InterfaceTexts::chestOpenBy0},
    {43, "chestOpenBy1", &InterfaceTexts::chestOpenBy1},
    {43, "chestOpenBy2", &InterfaceTexts::chestOpenBy2},
    {44, "enchantInputItem", &InterfaceTexts::enchantInputItem},
    {45, "enchantBonusAttack", &InterfaceTexts::enchantBonusAttack},
    {46, "enchantChance", &InterfaceTexts::enchantChance},
    {47, "enchantUpgrade", &InterfaceTexts::enchantUpgrade},
    {48, "enchantUpgrade5", &InterfaceTexts::enchantUpgrade5},
    {49, "switchLocationTitle", &InterfaceTexts::switchLocationTitle},
    {50, "switchLocationEnergyReq", &InterfaceTexts::switchLocationEnergyReq},
    {51, "switchLocationReduceLvl", &InterfaceTexts::switchLocationReduceLvl},
    {52, "switchLocationChange", &InterfaceTexts::switchLocationChange},
    {53, "switchLocationClose", &InterfaceTexts::switchLocationClose},
    {54, "midasTitle", &InterfaceTexts::midasTitle},
    {54, "shopTitleProfit", &InterfaceTexts::shopTitleProfit},
    {55, "shopTitlePremSet", &InterfaceTexts::shopTitlePremSet},
    {56, "shopTitleBestSwap", &InterfaceTexts::shopTitleBestSwap},
    {57, "shopRandomTier3", &InterfaceTexts::shopRandomTier3},
    {58, "shopRandomTier2", &InterfaceTexts::shopRandomTier2},
    {59, "shopBuy15", &InterfaceTexts::shopBuy15},
    {60, "shopBuy5000", &InterfaceTexts::shopBuy5000},
    {61, "settingsTitle", &InterfaceTexts::settingsTitle},
    {62, "settingsAbout", &InterfaceTexts::settingsAbout},
    {63, "settingsPolitics", &InterfaceTexts::settingsPolitics},
    {64, "settingsLanguages", &InterfaceTexts::settingsLanguages},
    {64, "settingsLanguagesTitle", &InterfaceTexts::settingsLanguagesTitle},
    {65, "settingsRateApp", &InterfaceTexts::settingsRateApp},
    {66, "settingsBack", &InterfaceTexts::settingsBack},
    {66, "settingsLanguagesBack", &InterfaceTexts::settingsLanguagesBack},
    {66, "settingsAboutBack", &InterfaceTexts::settingsAboutBack},
    {67, "mainStatsUpgradeRank", &InterfaceTexts::mainStatsUpgradeRank},
    {68, "energyAfterTimer", &InterfaceTexts::energyAfterTimer},
    {69, "notificationNotEnough", &InterfaceTexts::notificationNotEnough},
    {70, "notificationInventoryIsFull", &InterfaceTexts::notificationInventoryIsFull},
    {71, "notificationReceived", &InterfaceTexts::notificationReceived},
    {72, "welcomeBackTitle", &InterfaceTexts::welcomeBackTitle},
    {73, "welcomeBackAway", &InterfaceTexts::welcomeBackAway},
    {74, "welcomeBackEnergy", &InterfaceTexts::welcomeBackEnergy},
    {75, "welcomeBackCrafts", &InterfaceTexts::welcomeBackCrafts},
    {76, "welcomeBackAdsEnergy", &InterfaceTexts::welcomeBackAdsEnergy},
    {77, "welcomeBackContinue", &InterfaceTexts::welcomeBackContinue},
    {78, "shopSkip", &InterfaceTexts::shopSkip},
    {78, "blackSmithSkip", &InterfaceTexts::blackSmithSkip},
    {78, "enchanterSkip", &InterfaceTexts::enchanterSkip},
    {79, "adCloseQuestion", &InterfaceTexts::adCloseQuestion},
    {80, "adKeepWatching", &InterfaceTexts::adKeepWatching},
    {81, "adCloseConfirm", &InterfaceTexts::adCloseConfirm},
    {82, "hitDodge", &InterfaceTexts::hitDodge},
    {83, "hitMiss", &InterfaceTexts::hitMiss},
    {84, "hitBlock", &InterfaceTexts::hitBlock},
    {85, "hitArmor", &InterfaceTexts::hitArmor},
    {86, "hitCrit", &InterfaceTexts::hitCrit},
    {87, "hitHit", &InterfaceTexts::hitHit},
    {98, "saveNoticeOk", &InterfaceTexts::saveNoticeOk},
    {99, "aboutName", &InterfaceTexts::aboutName},
    {100, "aboutDescription", &InterfaceTexts::aboutDescription},
    {101, "aboutMadeBy", &InterfaceTexts::aboutMadeBy},
    {108, "blackSmithRule", &InterfaceTexts::blackSmithRule},
    {static_cast<int>(Line::CopySave), "settingsCopySave", &InterfaceTexts::settingsCopySave},
    {static_cast<int>(Line::PasteSave), "settingsPasteSave", &InterfaceTexts::settingsPasteSave},
    {static_cast<int>(Line::NoVideoNow), "energyNoVideo", &InterfaceTexts::energyNoVideo},
    {static_cast<int>(Line::CollectAll), "welcomeBackCollectAll", &InterfaceTexts::welcomeBackCollectAll},
};

// Replaces both the text of the bound labels and the stored lines, so windows that compose their
// text afterwards use the same language as the labels. Text that was composed earlier through
// Format is a separate string and does not change with it; its window has to compose it again.
bool InterfaceTexts::TranslateKeys(const std::vector<std::string>& keys) {
    // With kLines at 147, a list of 146 strings is refused before anything is touched, and the
    // stored lines stay as they were too. The minimum covers more than the table, whose highest
    // line is 131: the Line values run up to 146 and are read through Text later.
    if (keys.size() < static_cast<std::size_t>(kLines)) return false;
    for (const Binding& row : kBindings)
        if (Label* label = this->*row.label) label->SetText(keys[static_cast<std::size_t>(row.line)]);
    // Keeps the whole list, including lines that no row binds, such as LevelReached at 107.
    // References handed out by Text point into this vector, so the assignment can change or
    // invalidate them; fetch the line again after a language change.
    lines_ = keys;
    // Reached even if no label was set, since the stored lines alone are enough for Text and
    // Format.
    return true;
}

// Returns a reference to avoid copying the line. It is good until the next successful
// TranslateKeys, so copy the string if it has to live longer.
const std::string& InterfaceTexts::Text(int line) const {
    // Static because it is returned by reference: a local string would be gone when the call ends.
    static const std::string kNone;
    // Negative numbers and numbers past the end both give kNone, so the -1 that LineOf returns for
    // an unbound label can be passed in. The size compared is that of the stored list, not kLines,
    // so extra lines in a longer file can be read as well.
    return line >= 0 && static_cast<std::size_t>(line) < lines_.size() ? lines_[static_cast<std::size_t>(line)] : kNone;
}

// The enum's values are the line numbers themselves, so the cast is the whole lookup; renumbering
// a Line entry means moving its line in every key file.
const std::string& InterfaceTexts::Text(Line line) const { return Text(static_cast<int>(line)); }

// Fills in one placeholder per call. With key "n" and value "12" the marker is "{n}", and a line
// reading "Level {n}" would come out as "Level 12".
std::string InterfaceTexts::Format(Line line, std::string_view key, std::string_view value) const {
    // A copy, because Text refers to the stored line, which must keep its marker for the next
    // call.
    std::string text = Text(line);
    // The key is passed without braces; they are added here.
    const std::string marker = "{" + std::string(key) + "}";
    // Replaces the first marker and no later one. A line without the marker comes back unchanged,
    // so a translation that lacks it loses the value without an error. The inserted value is not
    // searched again, so braces inside it stay as they are.
    if (auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), value);
    return text;
}

// Compares addresses, so two labels with the same text are still told apart, though they may share
// a line: craftTitle and energyCrafts both answer 18.
int InterfaceTexts::LineOf(const Label* label) const {
    // The test of label keeps a null argument from matching a field that no window has set yet.
    for (const Binding& row : kBindings)
        if (label && this->*row.label == label) return row.line;
    // Also the answer for a label whose window has not stored it in its field, even if the table
    // has a row for that field.
    return -1;
}

// Gives a view of the shared table, not of this object's labels: rows are listed whether or not
// their fields are set.
std::span<const InterfaceTexts::Binding> InterfaceTexts::Bindings() { return kBindings; }

}  // namespace fw
