#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/KeyValueStore.h"

namespace fw {

class Character;
class ItemCatalogue;
class DebugLog;
class Equipment;
class Inventory;
class Item;
class ItemDestructor;
class SoundSwitch;
class GameClock;
class Translations;
class ObjectSpawner;

// The whole game as named integers in the store, and back. A key is a fixed name, optionally
// followed by the decimal digits of one index or of two indices written one after the other
// ("ResourceCount3", "InventoryStatId122"). Keys are never deleted: a record beyond the current
// counts keeps its old value and is simply no longer read.
//
// A save is one store transaction, so a crash in the middle leaves the previous save whole. A load
// takes every value from outside the game: anything the game could not hold (a negative level, a
// count that would overflow) is brought into range or skipped, with a debug line, and the rest of
// the save loads as usual.
class State {
public:
    // The key names; the member names are the key texts.
    struct ItemData {
        static constexpr std::string_view InventoryType = "InventoryType";
        static constexpr std::string_view InventoryTier = "InventoryTier";
        static constexpr std::string_view InventoryStatId = "InventoryStatId";
        static constexpr std::string_view InventoryStatValue = "InventoryStatValue";
        static constexpr std::string_view InventoryEnchantLevel = "InventoryEnchantLevel";
        static constexpr std::string_view InventoryStatsCount = "InventoryStatsCount";
        static constexpr std::string_view InventoryItemsCount = "InventoryItemsCount";
        static constexpr std::string_view InventorySlotsMax = "InventorySlotsMax";
        static constexpr std::string_view InventorySlotBuyPrice = "InventorySlotBuyPrice";
    };
    struct EquipData {
        static constexpr std::string_view EquipType = "EquipType";
        static constexpr std::string_view EquipTier = "EquipTier";
        static constexpr std::string_view EquipStatId = "EquipStatId";
        static constexpr std::string_view EquipStatValue = "EquipStatValue";
        static constexpr std::string_view EquipEnchantLevel = "EquipEnchantLevel";
        static constexpr std::string_view EquipStatsCount = "EquipStatsCount";
        static constexpr std::string_view EquipSlotExist = "EquipSlotExist";
    };
    struct ItemDestructorData {
        static constexpr std::string_view DestructorType = "DestructorType";
        static constexpr std::string_view DestructorTier = "DestructorTier";
        static constexpr std::string_view DestructorStatId = "DestructorStatId";
        static constexpr std::string_view DestructorStatValue = "DestructorStatValue";
        static constexpr std::string_view DestructorEnchantLevel = "DestructorEnchantLevel";
        static constexpr std::string_view DestructorStatsCount = "DestructorStatsCount";
        static constexpr std::string_view DestructorItemsCount = "DestructorItemsCount";
    };
    struct ResourceData {
        static constexpr std::string_view ResourceCount = "ResourceCount";
    };
    struct CurrencyData {
        static constexpr std::string_view CurrencyCount = "CurrencyCount";
    };
    struct CharacterData {
        static constexpr std::string_view CharacterKilledTrees = "CharacterKilledTrees";
        static constexpr std::string_view CharacterLevel = "CharacterLevel";
        static constexpr std::string_view CharacterExp = "CharacterExp";
    };
    struct SkillsData {
        static constexpr std::string_view SkillsFreePoints = "SkillsFreePoints";
        static constexpr std::string_view SkillsGemsPrice = "SkillsGemsPrice";
        static constexpr std::string_view SkillsWoodPrice = "SkillsWoodPrice";
        static constexpr std::string_view SkillsResourcePrice = "SkillsResourcePrice";
        static constexpr std::string_view SkillsStats = "SkillsStats";
    };
    struct MainStatsData {
        static constexpr std::string_view MainStats = "MainStats";
        static constexpr std::string_view MainWoodRequire = "MainWoodRequire";
        static constexpr std::string_view MainResourceRequire = "MainResourceRequire";
        static constexpr std::string_view MainResourceInvested = "MainResourceInvested";
        static constexpr std::string_view MainUpgradesCount = "MainUpgradesCount";
    };
    struct LocationData {
        static constexpr std::string_view LocationId = "LocationId";
    };
    struct InitData {
        static constexpr std::string_view Initialized = "Initialized";
    };
    struct LanguageData {
        static constexpr std::string_view LanguageId = "LanguageId";
    };

    // What a save can hold and the game still run: beyond these the hero's sums overflow 32 bits.
    // Each is far beyond what play reaches.
    static constexpr int kMaxLevel = 14'000'000;        // the experience a level needs stays in 32 bits
    static constexpr int kMaxKilledTrees = 50'000'000;  // a tree of that level keeps its hit points in 32 bits
    // A bonus value, an enchant level, a main stat, a skill's points, a rank-up count or
    // requirement: the thirteen characteristics sum these (21 worn bonuses at most on one).
    static constexpr int kMaxPoints = 10'000'000;
    // Prices and counts that only grow by small steps.
    static constexpr int kMaxPrice = 1'000'000'000;
    // Bag slots: bought one at a time, each a gem dearer than the last.
    static constexpr int kMaxBagSlots = 1'000;
    // Bonuses on one item: the game creates one to three, and the key of a fourth could coincide
    // with another item's.
    static constexpr int kMaxBonuses = 3;

    struct Owners {
        Character& character;
        ObjectSpawner& spawner;
        GameClock& time;
        DebugLog& log;
        Inventory& inventory;
        Equipment& equipment;
        ItemDestructor& itemDestructor;
        const ItemCatalogue& dataItems;
        Translations& translation;
    };
    // Redraws every equipment slot after the worn items are loaded (the interface sets it).
    std::function<void()> updateEquipmentAll;
    // The items a save writes as the bag's, when more than the bag's list belongs to the bag (items
    // waiting in the blacksmith's merge slots keep their places in it). Unset: the bag's list.
    std::function<std::vector<std::shared_ptr<Item>>()> bagItemsForSave;
    // The settings window's sound switch, saved beside the game (unset: not saved).
    SoundSwitch* soundSwitch = nullptr;
    // Whether the energy window has opened by itself at the first empty energy (key
    // `EnergyWallExplained`, 1 once it has).
    bool* energyWallExplained = nullptr;

    State(KeyValueStore& store, Owners owners) : store_(store), o_(owners) {}

    // "Name" + index, "Name" + index + index.
    static std::string Key(std::string_view name, int index);
    static std::string Key(std::string_view name, int index, int second);

    // The store holds a whole game (the start marker and the records saved with it).
    bool FirstInited() const;
    // Every record in one transaction. Throws StoreError when the store refuses (a full or
    // read-only disk); the previous save is then untouched.
    void SaveState();
    void LoadState();
    // Every record SaveState would write, in its order, without touching the store.
    std::vector<std::pair<std::string, std::int32_t>> Records() const;

    void SaveInventory();
    void LoadInventory();
    void SaveEquipment();
    void LoadEquipment();
    void SaveItemDestructor();
    void LoadItemDestructor();
    void SaveSkills();
    void LoadSkills();
    void SaveMainStats();
    void LoadMainStats();
    void SaveLanguage();
    void LoadLanguage();
    void SaveResources();
    void LoadResources();
    void SaveCurrencies();
    void LoadCurrencies();
    void SaveCharacter();
    void LoadCharacter();
    void SaveLocation();
    void LoadLoaction();
    void SaveTimePlayed();
    void LoadTimePlayed();

    KeyValueStore& store() { return store_; }

private:
    // A value from the store; a record the store cannot give back (damaged) reads as absent.
    std::int32_t Read(std::string_view key) const;
    // `value` brought into [low, high], with a debug line when it was outside.
    int Clamp(std::string_view key, std::int32_t value, int low, int high) const;

    // The six names of one collection's item records, in the order of ItemData.
    struct ItemKeys {
        std::string_view type, tier, statId, statValue, enchantLevel, statsCount;
    };
    void SaveItem(const ItemKeys& keys, int index, const Item& item);
    // The item at `index`, or none when its type or tier is not one the game has, or when it has
    // no record at all (counted in missingItems_, told in one line per collection).
    std::shared_ptr<Item> LoadItem(const ItemKeys& keys, int index) const;
    void LogMissingItems(std::string_view typeKey) const;
    mutable int missingItems_ = 0;

    KeyValueStore& store_;
    Owners o_;
};

}  // namespace fw
