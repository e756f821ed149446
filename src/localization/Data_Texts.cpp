/*
 * Puts the lines of a key file into the interface's labels and answers which line a given label
 * shows. Both directions run over one static table whose rows hold a line number, a name and a
 * pointer to a Label member, so a new label needs a new row and no new logic. The table belongs to
 * the class and the labels to the object, so each row is resolved against the current object at
 * the time of the call. The strings are handed to the labels and not kept here.
 */
#include "localization/Data_Texts.h"

namespace fw {

// Line of the interface key file and the label that shows it.
const Data_Texts::Binding Data_Texts::kBindings[] = {
    {0, "mainStatsStrength", &Data_Texts::mainStatsStrength},
    {0, "skillStrength", &Data_Texts::skillStrength},
    {1, "mainStatsAgility", &Data_Texts::mainStatsAgility},
    {1, "skillAgility", &Data_Texts::skillAgility},
    {2, "mainStatsIntellect", &Data_Texts::mainStatsIntellect},
    {2, "skillIntellect", &Data_Texts::skillIntellect},
    {3, "mainUpgradeStatsStrength", &Data_Texts::mainUpgradeStatsStrength},
    {4, "mainUpgradeStatsAgility", &Data_Texts::mainUpgradeStatsAgility},
    {5, "mainUpgradeStatsIntellect", &Data_Texts::mainUpgradeStatsIntellect},
    {6, "mainUpgradeStatsTitle", &Data_Texts::mainUpgradeStatsTitle},
    {6, "skillsUpgradeTitle", &Data_Texts::skillsUpgradeTitle},
    {7, "mainUpgradeStatsTake", &Data_Texts::mainUpgradeStatsTake},
    {8, "equipTitle", &Data_Texts::equipTitle},
    {9, "statsTitle", &Data_Texts::statsTitle},
    {10, "skillAccuracy", &Data_Texts::skillAccuracy},
    {11, "skillCritChance", &Data_Texts::skillCritChance},
    {12, "skillArmorPenetr", &Data_Texts::skillArmorPenetr},
    {13, "skillFreePoints", &Data_Texts::skillFreePoints},
    {14, "skillLearn", &Data_Texts::skillLearn},
    {15, "skillRequireLvl", &Data_Texts::skillRequireLvl},
    {16, "skillsPlusFreepoint", &Data_Texts::skillsPlusFreepoint},
    {17, "skillsFreepointBuyWood", &Data_Texts::skillsFreepointBuyWood},
    {17, "skillsFreepointBuyGems", &Data_Texts::skillsFreepointBuyGems},
    {17, "buySlotAction", &Data_Texts::buySlotAction},
    {18, "craftTitle", &Data_Texts::craftTitle},
    {19, "craftCreate0", &Data_Texts::craftCreate0},
    {19, "craftCreate1", &Data_Texts::craftCreate1},
    {19, "craftCreate2", &Data_Texts::craftCreate2},
    {19, "craftCreate3", &Data_Texts::craftCreate3},
    {19, "blackSmithCreate", &Data_Texts::blackSmithCreate},
    {20, "craftTake0", &Data_Texts::craftTake0},
    {20, "craftTake1", &Data_Texts::craftTake1},
    {20, "craftTake2", &Data_Texts::craftTake2},
    {20, "craftTake3", &Data_Texts::craftTake3},
    {20, "midasTake0", &Data_Texts::midasTake0},
    {20, "midasTake1", &Data_Texts::midasTake1},
    {20, "midasTake2", &Data_Texts::midasTake2},
    {21, "destroyTitle", &Data_Texts::destroyTitle},
    {22, "destroyReward", &Data_Texts::destroyReward},
    {23, "destroyAction", &Data_Texts::destroyAction},
    {24, "buySlotTitle", &Data_Texts::buySlotTitle},
    {25, "buySlotPlusOne", &Data_Texts::buySlotPlusOne},
    {26, "resourceUse", &Data_Texts::resourceUse},
    {27, "itemLevel", &Data_Texts::itemLevel},
    {28, "itemEquip", &Data_Texts::itemEquip},
    {29, "itemUnEquip", &Data_Texts::itemUnEquip},
    {30, "itemAddDestruction", &Data_Texts::itemAddDestruction},
    {30, "itemAddBlackSmith", &Data_Texts::itemAddBlackSmith},
    {30, "itemAddEnchanter", &Data_Texts::itemAddEnchanter},
    {31, "itemRemoveDestruction", &Data_Texts::itemRemoveDestruction},
    {31, "itemRemoveBlackSmith", &Data_Texts::itemRemoveBlackSmith},
    {31, "itemRemoveEnchanter", &Data_Texts::itemRemoveEnchanter},
    {32, "energyBuyTitle", &Data_Texts::energyBuyTitle},
    {33, "energyBuyAvailable", &Data_Texts::energyBuyAvailable},
    {34, "energyBuyWatch", &Data_Texts::energyBuyWatch},
    {36, "swapGems", &Data_Texts::swapGems},
    {36, "shopSwap", &Data_Texts::shopSwap},
    {37, "blackSmithTitle", &Data_Texts::blackSmithTitle},
    {38, "blackSmithCreate5000", &Data_Texts::blackSmithCreate5000},
    {39, "fortuneTitle", &Data_Texts::fortuneTitle},
    {40, "fortuneFree", &Data_Texts::fortuneFree},
    {41, "fortuneRotate1", &Data_Texts::fortuneRotate1},
    {42, "chestSelection", &Data_Texts::chestSelection},
    {43, "chestOpenBy0", &Data_Texts::chestOpenBy0},
    {43, "chestOpenBy1", &Data_Texts::chestOpenBy1},
    {43, "chestOpenBy2", &Data_Texts::chestOpenBy2},
    {44, "enchantInputItem", &Data_Texts::enchantInputItem},
    {45, "enchantBonusAttack", &Data_Texts::enchantBonusAttack},
    {46, "enchantChance", &Data_Texts::enchantChance},
    {47, "enchantUpgrade", &Data_Texts::enchantUpgrade},
    {48, "enchantUpgrade5", &Data_Texts::enchantUpgrade5},
    {49, "switchLocationTitle", &Data_Texts::switchLocationTitle},
    {50, "switchLocationEnergyReq", &Data_Texts::switchLocationEnergyReq},
    {51, "switchLocationReduceLvl", &Data_Texts::switchLocationReduceLvl},
    {52, "switchLocationChange", &Data_Texts::switchLocationChange},
    {53, "switchLocationClose", &Data_Texts::switchLocationClose},
    {54, "midasTitle", &Data_Texts::midasTitle},
    {54, "shopTitleProfit", &Data_Texts::shopTitleProfit},
    {55, "shopTitlePremSet", &Data_Texts::shopTitlePremSet},
    {56, "shopTitleBestSwap", &Data_Texts::shopTitleBestSwap},
    {57, "shopRandomTier3", &Data_Texts::shopRandomTier3},
    {58, "shopRandomTier2", &Data_Texts::shopRandomTier2},
    {59, "shopBuy15", &Data_Texts::shopBuy15},
    {60, "shopBuy5000", &Data_Texts::shopBuy5000},
    {61, "settingsTitle", &Data_Texts::settingsTitle},
    {62, "settingsAbout", &Data_Texts::settingsAbout},
    {63, "settingsPolitics", &Data_Texts::settingsPolitics},
    {64, "settingsLanguages", &Data_Texts::settingsLanguages},
    {64, "settingsLanguagesTitle", &Data_Texts::settingsLanguagesTitle},
    {65, "settingsRateApp", &Data_Texts::settingsRateApp},
    {66, "settingsBack", &Data_Texts::settingsBack},
    {66, "settingsLanguagesBack", &Data_Texts::settingsLanguagesBack},
    {66, "settingsAboutBack", &Data_Texts::settingsAboutBack},
    {67, "mainStatsUpgradeRank", &Data_Texts::mainStatsUpgradeRank},
    {68, "energyAfterTimer", &Data_Texts::energyAfterTimer},
    {69, "notificationNotEnough", &Data_Texts::notificationNotEnough},
    {70, "notificationInventoryIsFull", &Data_Texts::notificationInventoryIsFull},
    {71, "notificationReceived", &Data_Texts::notificationReceived},
};

// Makes one pass over the table and gives each label that is set its string. A label stored in its
// field after this call gets no text from it until the next call, so a window built later needs
// another pass.
bool Data_Texts::TranslateKeys(const std::vector<std::string>& keys) {
    // The length is checked before the first SetText, so a list that is too short leaves the
    // labels as they were. It is also the only bounds check: the loop below indexes keys by
    // row.line directly, so kLines must stay above the highest line in the table, 71.
    if (keys.size() < static_cast<std::size_t>(kLines)) return false;
    // Rows may share a line, so one string can reach several labels: keys[66] goes to
    // settingsBack, settingsLanguagesBack and settingsAboutBack. A null field is passed over and
    // does not count as a failure.
    for (const Binding& row : kBindings)
        if (Label* label = this->*row.label) label->SetText(keys[static_cast<std::size_t>(row.line)]);
    // True says that the list was long enough, not that a label was written; it is also the answer
    // when every field is still null.
    return true;
}

// Looks the label up by its address, not by its text, in table order, so the first matching row
// decides.
int Data_Texts::LineOf(const Label* label) const {
    // Unset fields are null too, so without the test of label a null argument would match the
    // first unset field and return its line.
    for (const Binding& row : kBindings)
        if (label && this->*row.label == label) return row.line;
    // The table's lines start at 0, so -1 cannot be confused with a real one; test for it before
    // using the result as an index.
    return -1;
}

// The span views the static table itself, so nothing is copied and it stays valid while the
// program runs. A row holds a member pointer, so a caller needs an object to get from it to a
// label.
std::span<const Data_Texts::Binding> Data_Texts::Bindings() { return kBindings; }

}  // namespace fw
