#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Widgets.h"

namespace fw {

// Every fixed text label of the interface, filled from the interface key file of the current language.
// A window that owns one of these labels sets the field when it builds the label; a field left empty is
// skipped, so windows can arrive one at a time. Several labels may show one line (every back button).
class InterfaceTexts {
public:
    // The interface key file must hold at least this many lines.
    static constexpr int kLines = 147;

    // Lines that are part of a composed text rather than a whole label.
    static constexpr int kLevelPrefix = 88;  // "Lvl." before the tree's level
    static constexpr int kSaveFailed = 89;   // three lines of the save window: the disk refused a save
    static constexpr int kSaveDamaged = 92;  // the damaged file's new name goes under the first line;
                                             // then one of the two that follow
    static constexpr int kSaveReadOnly = 95; // three lines: a save that can never be written
    static constexpr int kVersion = 102;     // "Version" before the version number
    static constexpr int kOk = 98;           // the save notice's button

    // Lines a window composes at the moment it shows them (what is short, the level reached, a
    // clock time), rather than binding a label to them once.
    enum class Line : int {
        NotEnoughWood = 103,
        NotEnoughGems = 104,
        NotEnoughEnergy = 105,
        NotEnoughRuneDust = 106,
        LevelReached = 107,  // "{n}" stands for the level
        BlacksmithRule = 108,
        LocationSummer = 109,  // then winter and the dark wood
        NextEnergyIn = 112,    // "{time}" stands for the countdown
        FullAt = 113,          // "{time}" stands for a clock time
        // The settings window's carried save: its two buttons, then the lines of its window.
        CopySave = 114,
        PasteSave = 115,
        SaveCopied = 116,
        PastedGameLevel = 117,  // "{n}" stands for the level
        ThisGameLevel = 118,    // "{n}" stands for the level
        KeptAsBackup = 119,
        Replace = 120,
        Cancel = 121,
        NotASave = 122,
        SaveLineDamaged = 123,
        SaveLineNewer = 124,
        SaveLineTooLong = 125,
        NothingChanged = 126,
        NothingToPaste = 127,
        ReplaceFailed = 128,
        CopyFailed = 129,
        NoVideoNow = 130,      // the video offer when no video can be had
        CollectAll = 131,      // the welcome back's one tap that takes every finished craft
        // What the wheel paid: "{n}" stands for the amount.
        PrizeWood = 132,
        PrizeGems = 133,
        PrizeEnergy = 134,
        PrizeExp = 135,  // "{n}" is a share of the level, with its "%"
        // The item window: the column that compares with the worn item, and the enchant's row
        // ("{n}" is the enchant level, "+8").
        AgainstWorn = 136,
        EnchantRow = 137,
        // What a rating gives against the tree ahead ("{n}" is a whole percent), and what the
        // other characteristics mean.
        ChanceToHit = 138,
        ChanceToPierce = 139,
        ChanceToCrit = 140,
        SwingTime = 141,     // "{n}" is milliseconds
        CritDamage = 142,    // "{n}" is the damage a critical blow adds
        PoisonDamage = 143,  // "{n}" is the damage a second of one stack
        DamagePerBlow = 144,
        // What the tree ahead still dodges and blocks against Hit rating and Disclosure.
        TreeDodges = 145,
        TreeBlocks = 146,
    };
    // The line in the current language; "" before the first key file arrives.
    const std::string& Text(Line line) const;
    const std::string& Text(int line) const;
    // The line with `{key}` replaced by `value`.
    std::string Format(Line line, std::string_view key, std::string_view value) const;

    // Sets every bound label to its line. Overwrites, never appends. A file shorter than kLines changes
    // nothing and answers false, so no label is left half in one language and half in another.
    bool TranslateKeys(const std::vector<std::string>& keys);

    // The line a bound label shows, or -1 for a label that is not bound.
    int LineOf(const Label* label) const;

    Label* mainStatsStrength = nullptr;
    Label* skillStrength = nullptr;
    Label* mainStatsAgility = nullptr;
    Label* skillAgility = nullptr;
    Label* mainStatsIntellect = nullptr;
    Label* skillIntellect = nullptr;
    Label* mainUpgradeStatsStrength = nullptr;
    Label* mainUpgradeStatsAgility = nullptr;
    Label* mainUpgradeStatsIntellect = nullptr;
    Label* mainUpgradeStatsTitle = nullptr;
    Label* skillsUpgradeTitle = nullptr;
    Label* mainUpgradeStatsTake = nullptr;
    Label* equipTitle = nullptr;
    Label* statsTitle = nullptr;
    Label* skillAccuracy = nullptr;
    Label* skillCritChance = nullptr;
    Label* skillArmorPenetr = nullptr;
    Label* skillFreePoints = nullptr;
    Label* skillLearn = nullptr;
    Label* skillRequireLvl = nullptr;
    Label* skillsPlusFreepoint = nullptr;
    Label* skillsFreepointBuyWood = nullptr;
    Label* skillsFreepointBuyGems = nullptr;
    Label* buySlotAction = nullptr;
    Label* craftTitle = nullptr;
    Label* craftCreate0 = nullptr;
    Label* craftCreate1 = nullptr;
    Label* craftCreate2 = nullptr;
    Label* craftCreate3 = nullptr;
    Label* blackSmithCreate = nullptr;
    Label* craftTake0 = nullptr;
    Label* craftTake1 = nullptr;
    Label* craftTake2 = nullptr;
    Label* craftTake3 = nullptr;
    Label* midasTake0 = nullptr;
    Label* midasTake1 = nullptr;
    Label* midasTake2 = nullptr;
    Label* destroyTitle = nullptr;
    Label* destroyReward = nullptr;
    Label* destroyAction = nullptr;
    Label* buySlotTitle = nullptr;
    Label* buySlotPlusOne = nullptr;
    Label* resourceUse = nullptr;
    Label* itemLevel = nullptr;
    Label* itemEquip = nullptr;
    Label* itemUnEquip = nullptr;
    Label* itemAddDestruction = nullptr;
    Label* itemAddBlackSmith = nullptr;
    Label* itemAddEnchanter = nullptr;
    Label* itemRemoveDestruction = nullptr;
    Label* itemRemoveBlackSmith = nullptr;
    Label* itemRemoveEnchanter = nullptr;
    Label* energyBuyTitle = nullptr;
    Label* energyBuyAvailable = nullptr;
    Label* energyBuyWatch = nullptr;
    Label* swapGems = nullptr;
    Label* shopSwap = nullptr;
    Label* blackSmithTitle = nullptr;
    Label* blackSmithCreate5000 = nullptr;
    Label* fortuneTitle = nullptr;
    Label* fortuneFree = nullptr;
    Label* fortuneRotate1 = nullptr;
    Label* chestSelection = nullptr;
    Label* chestOpenBy0 = nullptr;
    Label* chestOpenBy1 = nullptr;
    Label* chestOpenBy2 = nullptr;
    Label* enchantInputItem = nullptr;
    Label* enchantBonusAttack = nullptr;
    Label* enchantChance = nullptr;
    Label* enchantUpgrade = nullptr;
    Label* enchantUpgrade5 = nullptr;
    Label* switchLocationTitle = nullptr;
    Label* switchLocationEnergyReq = nullptr;
    Label* switchLocationReduceLvl = nullptr;
    Label* switchLocationChange = nullptr;
    Label* switchLocationClose = nullptr;
    Label* midasTitle = nullptr;
    Label* shopTitleProfit = nullptr;
    Label* shopTitlePremSet = nullptr;
    Label* shopTitleBestSwap = nullptr;
    Label* shopRandomTier3 = nullptr;
    Label* shopRandomTier2 = nullptr;
    Label* shopBuy15 = nullptr;
    Label* shopBuy5000 = nullptr;
    Label* settingsTitle = nullptr;
    Label* settingsAbout = nullptr;
    Label* settingsPolitics = nullptr;
    Label* settingsLanguages = nullptr;
    Label* settingsLanguagesTitle = nullptr;
    Label* settingsRateApp = nullptr;
    Label* settingsBack = nullptr;
    Label* settingsLanguagesBack = nullptr;
    Label* settingsAboutBack = nullptr;
    Label* mainStatsUpgradeRank = nullptr;
    Label* energyAfterTimer = nullptr;
    Label* notificationNotEnough = nullptr;
    Label* notificationInventoryIsFull = nullptr;
    Label* notificationReceived = nullptr;
    // The welcome-back window; its lines come after every older line, so older key files keep
    // their meaning line for line.
    Label* welcomeBackTitle = nullptr;
    Label* welcomeBackAway = nullptr;
    Label* welcomeBackEnergy = nullptr;
    Label* welcomeBackCrafts = nullptr;
    Label* welcomeBackAdsEnergy = nullptr;
    Label* welcomeBackContinue = nullptr;
    // The caption under the running hero of the road windows that keep a skip button.
    Label* shopSkip = nullptr;
    Label* blackSmithSkip = nullptr;
    Label* enchanterSkip = nullptr;
    // The question a video's close button asks before the reward is given up.
    Label* adCloseQuestion = nullptr;
    Label* adKeepWatching = nullptr;
    Label* adCloseConfirm = nullptr;
    // Newer lines, again after every older one.
    Label* hitDodge = nullptr;
    Label* hitMiss = nullptr;
    Label* hitBlock = nullptr;
    Label* hitArmor = nullptr;
    Label* hitCrit = nullptr;
    Label* hitHit = nullptr;
    Label* saveNoticeOk = nullptr;
    Label* aboutName = nullptr;
    Label* aboutDescription = nullptr;
    Label* aboutMadeBy = nullptr;
    // Lines bound by later windows, after those above.
    Label* energyUpgrades = nullptr;
    Label* energyCrafts = nullptr;
    Label* energyNoVideo = nullptr;
    Label* welcomeBackCollectAll = nullptr;
    Label* blackSmithRule = nullptr;
    Label* settingsCopySave = nullptr;
    Label* settingsPasteSave = nullptr;

    // Every field with the line it shows, in line order.
    struct Binding {
        int line;
        const char* name;
        Label* InterfaceTexts::*label;
    };
    static std::span<const Binding> Bindings();

private:
    static const Binding kBindings[];
    std::vector<std::string> lines_;
};

}  // namespace fw
