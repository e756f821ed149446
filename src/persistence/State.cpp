/*
 * Moves the live game between its objects and a key-value store, one 32-bit integer per record.
 * SaveState runs the section savers inside one transaction, and LoadState runs the matching
 * loaders in the same order. A loader typically fetches a value with Read, brings it into range
 * with Clamp and hands it to the owning object through that object's own method. Bag, worn items
 * and destructor queue share SaveItem and LoadItem and differ only in the ItemKeys they pass.
 * Where one value bounds another, the bound is loaded first: slots before item count, requirement
 * before investment, level before experience.
 */
#include "persistence/State.h"

#include <algorithm>
#include <cstdio>

#include "hero/Character.h"
#include "items/ItemCatalogue.h"
#include "items/Equipment.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "services/SoundSetting.h"
#include "items/ItemDestructor.h"
#include "localization/Translations.h"
#include "platform/DebugLog.h"
#include "platform/GuardedRead.h"
#include "run/ObjectSpawner.h"
#include "time/GameClock.h"
#include "time/TimeRecords.h"

namespace fw {

namespace {
// Shared by SaveState and LoadState, so both sides must keep the same text; a changed text would
// leave the record of existing saves unread.
constexpr const char* kEnergyWallKey = "EnergyWallExplained";
}  // namespace

std::string State::Key(std::string_view name, int index) {
    std::string key(name);
    key += std::to_string(index);
    return key;
}

// No separator stands between the two numbers, so item 12 with bonus 2 and item 1 with bonus 22
// would both give "122". The keys stay distinct as long as the second index is a single digit,
// which kMaxBonuses = 3 (indices 0 to 2) ensures on loading.
std::string State::Key(std::string_view name, int index, int second) {
    std::string key(name);
    key += std::to_string(index);
    key += std::to_string(second);
    return key;
}

// A loader that reads through here loses only the one value to a damaged record, not the rest of
// the save.
std::int32_t State::Read(std::string_view key) const { return ReadGuarded(store_, key, o_.log); }

// Both ends are inclusive, and a value inside the range returns before any log text is built. A
// bonus count of 7 with the range 0..3 is logged and comes back as 3. The key is passed only to
// name the record in the log.
int State::Clamp(std::string_view key, std::int32_t value, int low, int high) const {
    if (value >= low && value <= high) return value;
    int fixed = std::clamp<int>(value, low, high);
    o_.log.Log("Запись сохранения " + std::string(key) + " = " + std::to_string(value) + " вне допустимого диапазона " +
               std::to_string(low) + ".." + std::to_string(high) + ", взято " + std::to_string(fixed));
    return fixed;
}

// Both the marker and the hero's level record must be there. A marker of 0 ends the check at once,
// without a log line, while a marker without a level is logged and also counts as no game.
bool State::FirstInited() const {
    if (Read(InitData::Initialized) == 0) return false;
    // Older builds committed the marker on its own before the first whole save; a store that
    // holds it and no hero is a first start that never finished, not a hero of level 0.
    bool hero = false;
    try {
        hero = store_.HasKey(CharacterData::CharacterLevel);
    } catch (const StoreError&) {
        hero = true;  // the record is there, only its value is bad: the load brings it into range
    }
    if (!hero) o_.log.Log("Сохранение содержит лишь отметку первого запуска: игра начинается заново");
    return hero;
}

void State::SaveState() {
    // Calling a section's save method directly writes with no transaction around it; only this
    // wrapper makes the sections succeed or fail together. A StoreError from a write is not caught
    // here and reaches the caller.
    store_.Transaction([this] {
        // The marker travels with the whole game, so a store that holds it holds a game.
        store_.SetInt(InitData::Initialized, 1);
        SaveInventory();
        SaveResources();
        SaveCurrencies();
        SaveEquipment();
        SaveCharacter();
        SaveSkills();
        SaveMainStats();
        SaveLocation();
        SaveItemDestructor();
        SaveTimePlayed();
        SaveLanguage();
        // These two pointers are optional. While one is unset its record is not written, so the
        // store keeps whatever value it already had.
        if (soundSwitch) SaveSoundSetting(store_, *soundSwitch);
        if (energyWallExplained) store_.SetInt(kEnergyWallKey, *energyWallExplained ? 1 : 0);
    });
}

std::vector<std::pair<std::string, std::int32_t>> State::Records() const {
    // Stands in for the real store: SetInt appends to a list instead of writing, so the list keeps
    // the order of the calls. The two reading methods are fixed stubs that hold nothing to give
    // back, which makes this type unfit for loading.
    struct Recorder final : KeyValueStore {
        std::int32_t GetInt(std::string_view) const override { return 0; }
        bool HasKey(std::string_view) const override { return false; }
        void SetInt(std::string_view key, std::int32_t value) override { records.emplace_back(key, value); }
        void Transaction(const std::function<void()>& writes) override { writes(); }
        std::vector<std::pair<std::string, std::int32_t>> records;
    } recorder;
    // Owners holds references, so this second State saves the same live objects and only the store
    // differs. The optional hooks are not part of Owners and must be copied by hand; one that is
    // forgotten would drop its records or change the bag's list. updateEquipmentAll is left out
    // because only loading calls it.
    State copy(recorder, o_);
    copy.bagItemsForSave = bagItemsForSave;
    copy.soundSwitch = soundSwitch;
    copy.energyWallExplained = energyWallExplained;
    copy.SaveState();
    // The list is a member of a local object, so a plain return would copy it; the move hands over
    // its memory instead.
    return std::move(recorder.records);
}

void State::LoadState() {
    LoadInventory();
    LoadResources();
    LoadCurrencies();
    LoadEquipment();
    LoadCharacter();
    LoadSkills();
    LoadMainStats();
    LoadLoaction();
    LoadItemDestructor();
    LoadTimePlayed();
    LoadLanguage();
    if (soundSwitch) LoadSoundSetting(store_, *soundSwitch, o_.log);
    if (energyWallExplained) {
        const std::int32_t value = store_.GetInt(kEnergyWallKey);
        // Anything but 0 or 1 is a damaged record: the window has most likely been seen, so it
        // is not forced on the player again.
        if (value != 0 && value != 1)
            o_.log.Log("save: EnergyWallExplained is " + std::to_string(value) + ", not 0 or 1; taken as 1");
        *energyWallExplained = value != 0;
    }
}

namespace {
// Empty objects that shorten the spelling of static names: I.InventoryType is
// State::ItemData::InventoryType.
constexpr State::ItemData I{};
constexpr State::EquipData E{};
constexpr State::ItemDestructorData D{};
}  // namespace

void State::SaveItem(const ItemKeys& keys, int index, const Item& item) {
    // Types, like the characteristics below, are stored as their enum numbers. Reordering either
    // enum would change the meaning of saves already written.
    store_.SetInt(Key(keys.type, index), static_cast<int>(item.type));
    store_.SetInt(Key(keys.tier, index), item.tier);
    store_.SetInt(Key(keys.enchantLevel, index), item.attackEnchant);
    // The count decides how many bonus records are read back. If an item with three bonuses is
    // replaced at this index by one with a single bonus, the old records 1 and 2 stay in the store
    // and the count of 1 keeps them from being read.
    store_.SetInt(Key(keys.statsCount, index), static_cast<int>(item.statBonus.size()));
    for (std::size_t j = 0; j < item.statBonus.size(); ++j) {
        store_.SetInt(Key(keys.statId, index, static_cast<int>(j)), static_cast<int>(item.statBonus[j].stat));
        store_.SetInt(Key(keys.statValue, index, static_cast<int>(j)), item.statBonus[j].value);
    }
}

// Returns null for an item that cannot be rebuilt, and callers skip it and go on with the next
// index. A missing item is only counted here, for one summary line later; a bad type or tier is
// logged at once with its key.
std::shared_ptr<Item> State::LoadItem(const ItemKeys& keys, int index) const {
    const std::string typeKey = Key(keys.type, index), tierKey = Key(keys.tier, index);
    // A count that promises more records than there are would otherwise fill the bag with helmets
    // made of nothing.
    bool present = false;
    // A type record that throws leaves present false, so its item is counted among the missing
    // ones.
    try {
        present = store_.HasKey(typeKey);
    } catch (const StoreError&) {
    }
    if (!present) {
        ++missingItems_;
        return nullptr;
    }
    const std::int32_t tier = Read(tierKey), type = Read(typeKey);
    if (type < 0 || type >= Item::kTypeCount) {
        o_.log.Log("Запись сохранения " + typeKey + " = " + std::to_string(type) + ": нет такого типа предмета, предмет пропущен");
        return nullptr;
    }
    // The cast must wait for the range check above, and the tier check must wait for the cast,
    // since the number of tiers depends on the type.
    const auto itemType = static_cast<Item::Type>(type);
    if (tier < 0 || tier >= static_cast<int>(o_.dataItems.TierCount(itemType))) {
        o_.log.Log("Запись сохранения " + tierKey + " = " + std::to_string(tier) + ": нет такого уровня предмета, предмет пропущен");
        return nullptr;
    }
    const std::string enchantKey = Key(keys.enchantLevel, index), countKey = Key(keys.statsCount, index);
    // A bad type or tier drops the whole item, but a bad enchant level or bonus count is only
    // pulled into range and the item is kept.
    const int enchant = Clamp(enchantKey, Read(enchantKey), 0, kMaxPoints);
    const int count = Clamp(countKey, Read(countKey), 0, kMaxBonuses);
    std::vector<Item::StatBonus> bonuses;
    bonuses.reserve(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j) {
        const std::string idKey = Key(keys.statId, index, j), valueKey = Key(keys.statValue, index, j);
        const std::int32_t stat = Read(idKey);
        if (stat < 0 || stat >= Params::MaxCharacteristic) {
            o_.log.Log("Запись сохранения " + idKey + " = " + std::to_string(stat) + ": нет такой характеристики, бонус пропущен");
            // Only this bonus is lost. With a count of 3 and an unknown characteristic at j = 1,
            // the item is built with bonuses 0 and 2.
            continue;
        }
        Item::StatBonus bonus;
        bonus.value = Clamp(valueKey, Read(valueKey), 0, kMaxPoints);
        bonus.stat = static_cast<Characteristic>(stat);
        bonuses.push_back(bonus);
    }
    return std::make_shared<Item>(o_.dataItems, tier, itemType, std::move(bonuses), enchant);
}

void State::SaveInventory() {
    // The six names are matched by position and are all string views, so two swapped names would
    // still compile and would put values under the wrong keys. The loader must list them in the
    // same order.
    const ItemKeys keys{I.InventoryType,        I.InventoryTier,         I.InventoryStatId,
                        I.InventoryStatValue,   I.InventoryEnchantLevel, I.InventoryStatsCount};
    const Inventory& bag = o_.inventory;
    // The list is taken once, so the count written next always agrees with the item records that
    // follow. Its entries are dereferenced without a check and must not be null.
    const std::vector<ItemPtr> items = bagItemsForSave ? bagItemsForSave() : bag.items;
    store_.SetInt(I.InventoryItemsCount, static_cast<int>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) SaveItem(keys, static_cast<int>(i), *items[i]);
    store_.SetInt(I.InventorySlotsMax, bag.slotsMax);
    store_.SetInt(I.InventorySlotBuyPrice, bag.slotsBuyPrice);
}

void State::LoadInventory() {
    const ItemKeys keys{I.InventoryType,        I.InventoryTier,         I.InventoryStatId,
                        I.InventoryStatValue,   I.InventoryEnchantLevel, I.InventoryStatsCount};
    Inventory& bag = o_.inventory;
    // The slot limit goes in before the item count is read, because bag.slotsMax is the upper
    // bound for that count. With 20 slots, a stored count of 25 becomes 20.
    bag.LoadMaxSlotsData(Clamp(I.InventorySlotsMax, Read(I.InventorySlotsMax), 0, kMaxBagSlots),
                         Clamp(I.InventorySlotBuyPrice, Read(I.InventorySlotBuyPrice), 0, kMaxPrice));
    // More items than the bag holds, or fewer than none, never come from the game's own save;
    // the bag would refuse them one by one.
    const int n = Clamp(I.InventoryItemsCount, Read(I.InventoryItemsCount), 0, bag.slotsMax);
    if (n == 0) return;
    // The counter is shared by all three item collections, so each loader clears it before its
    // loop and reports it after; otherwise one collection's missing items would be reported under
    // the next one's key.
    missingItems_ = 0;
    for (int i = 0; i < n; ++i)
        if (auto item = LoadItem(keys, i)) bag.AddItem(std::move(item), false);
    LogMissingItems(keys.type);
}

void State::LogMissingItems(std::string_view typeKey) const {
    if (missingItems_ > 0)
        o_.log.Log("Нет записей " + std::string(typeKey) + " для " + std::to_string(missingItems_) +
                   " предметов, они пропущены");
}

void State::SaveEquipment() {
    const ItemKeys keys{E.EquipType, E.EquipTier, E.EquipStatId, E.EquipStatValue, E.EquipEnchantLevel, E.EquipStatsCount};
    for (int i = 0; i < Item::kTypeCount; ++i) {
        const ItemPtr& worn = o_.equipment.equipment[static_cast<std::size_t>(i)];
        // The slot number is also the item type. An empty slot gets only this 0, and any older
        // item records under the same index stay in the store, ignored by the loader because of
        // the flag.
        store_.SetInt(Key(E.EquipSlotExist, i), worn ? 1 : 0);
        if (worn) SaveItem(keys, i, *worn);
    }
}

void State::LoadEquipment() {
    const ItemKeys keys{E.EquipType, E.EquipTier, E.EquipStatId, E.EquipStatValue, E.EquipEnchantLevel, E.EquipStatsCount};
    missingItems_ = 0;
    for (int i = 0; i < Item::kTypeCount; ++i) {
        // Any flag other than 1 counts as an empty slot, so a damaged flag never leads to an item
        // being read.
        if (Read(Key(E.EquipSlotExist, i)) != 1) continue;
        auto item = LoadItem(keys, i);
        if (!item) continue;
        // A slot holds only its own type; another would push the slot's rightful item into the bag.
        if (static_cast<int>(item->type) != i) {
            o_.log.Log("Запись сохранения " + Key(E.EquipType, i) + " = " + std::to_string(static_cast<int>(item->type)) +
                       ": предмет не того типа для слота, пропущен");
            continue;
        }
        o_.equipment.EquipItem(std::move(item));
    }
    LogMissingItems(keys.type);
    if (updateEquipmentAll) updateEquipmentAll();
}

void State::SaveItemDestructor() {
    const ItemKeys keys{D.DestructorType,        D.DestructorTier,         D.DestructorStatId,
                        D.DestructorStatValue,   D.DestructorEnchantLevel, D.DestructorStatsCount};
    const auto& queue = o_.itemDestructor.items;
    store_.SetInt(D.DestructorItemsCount, static_cast<int>(queue.size()));
    for (std::size_t i = 0; i < queue.size(); ++i) SaveItem(keys, static_cast<int>(i), *queue[i]);
}

void State::LoadItemDestructor() {
    const ItemKeys keys{D.DestructorType,        D.DestructorTier,         D.DestructorStatId,
                        D.DestructorStatValue,   D.DestructorEnchantLevel, D.DestructorStatsCount};
    // The queue's own limit bounds the count, so a damaged count cannot make the loop run longer
    // than ItemDestructor::maxItems.
    const int n = Clamp(D.DestructorItemsCount, Read(D.DestructorItemsCount), 0, ItemDestructor::maxItems);
    if (n == 0) return;
    missingItems_ = 0;
    for (int i = 0; i < n; ++i)
        if (auto item = LoadItem(keys, i)) o_.itemDestructor.AddItem(std::move(item));
    LogMissingItems(keys.type);
}

void State::SaveResources() {
    for (int id = 0; id < Inventory::kResourceCount; ++id)
        store_.SetInt(Key(ResourceData::ResourceCount, id), o_.inventory.resources[static_cast<std::size_t>(id)]);
}

void State::LoadResources() {
    for (int id = 0; id < Inventory::kResourceCount; ++id) {
        std::int32_t value = Read(Key(ResourceData::ResourceCount, id));
        // Zero needs no call and a negative amount is dropped, so only positive amounts reach the
        // inventory.
        if (value > 0) o_.inventory.AddResource(id, value, false);
    }
}

void State::SaveSkills() {
    const Skills& k = o_.character.skills;
    store_.SetInt(SkillsData::SkillsFreePoints, k.FreePoints);
    store_.SetInt(SkillsData::SkillsGemsPrice, k.gemsPrice);
    store_.SetInt(SkillsData::SkillsWoodPrice, k.woodPrice);
    store_.SetInt(SkillsData::SkillsResourcePrice, k.resourcePrice);
    for (std::size_t i = 0; i < k.StatPoints.size(); ++i)
        store_.SetInt(Key(SkillsData::SkillsStats, static_cast<int>(i)), k.StatPoints[i]);
}

void State::LoadSkills() {
    Skills& k = o_.character.skills;
    using S = SkillsData;
    k.SetFreePoints(Clamp(S::SkillsFreePoints, Read(S::SkillsFreePoints), 0, kMaxPrice));
    k.SetPrices(Clamp(S::SkillsGemsPrice, Read(S::SkillsGemsPrice), 0, kMaxPrice),
                Clamp(S::SkillsWoodPrice, Read(S::SkillsWoodPrice), 0, kMaxPrice),
                Clamp(S::SkillsResourcePrice, Read(S::SkillsResourcePrice), 0, kMaxPrice));
    // Six values are read, under SkillsStats0 to SkillsStats5, and handed over together once each
    // is in range.
    std::array<int, 6> stats{};
    for (std::size_t i = 0; i < stats.size(); ++i) {
        const std::string key = Key(S::SkillsStats, static_cast<int>(i));
        stats[i] = Clamp(key, Read(key), 0, kMaxPoints);
    }
    k.SetStats(stats);
}

void State::SaveMainStats() {
    const MainStats& m = o_.character.mainStats;
    using M = MainStatsData;
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        store_.SetInt(Key(M::MainStats, i), m.Stats[at]);
        store_.SetInt(Key(M::MainWoodRequire, i), m.WoodRequire[at]);
        store_.SetInt(Key(M::MainResourceRequire, i), m.ResourceRequire[at]);
        store_.SetInt(Key(M::MainResourceInvested, i), m.ResourceInvested[at]);
    }
    store_.SetInt(M::MainUpgradesCount, m.upgradesCount);
}

void State::LoadMainStats() {
    using M = MainStatsData;
    std::array<int, 3> stats{}, wood{}, require{}, invested{};
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        std::string key = Key(M::MainStats, i);
        stats[at] = Clamp(key, Read(key), 0, kMaxPoints);
        key = Key(M::MainWoodRequire, i);
        wood[at] = Clamp(key, Read(key), 0, kMaxPrice);
        key = Key(M::MainResourceRequire, i);
        // Read before the invested amount, because the clamped requirement is its upper bound. A
        // requirement of 40 with 55 invested loads as 40 of 40.
        require[at] = Clamp(key, Read(key), 0, kMaxPoints);
        // What was put in never passes what the rank-up asks for.
        key = Key(M::MainResourceInvested, i);
        invested[at] = Clamp(key, Read(key), 0, require[at]);
    }
    const int upgrades = Clamp(M::MainUpgradesCount, Read(M::MainUpgradesCount), 0, kMaxPoints);
    o_.character.mainStats.Load(stats, wood, require, invested, upgrades);
}

void State::SaveLanguage() { store_.SetInt(LanguageData::LanguageId, o_.translation.currentLanguageId()); }

void State::LoadLanguage() {
    // An unknown id is said in the log and English stays (the translation manager decides).
    o_.translation.LoadLanguage(Read(LanguageData::LanguageId));
}

void State::SaveCurrencies() {
    for (int c = 0; c < 3; ++c)
        store_.SetInt(Key(CurrencyData::CurrencyCount, c), o_.character.currencies[static_cast<std::size_t>(c)]);
}

void State::LoadCurrencies() {
    for (int c = 0; c < 3; ++c) {
        std::int32_t value = Read(Key(CurrencyData::CurrencyCount, c));
        // The index is cast to Character::Currency, so the enum's order is part of the save
        // format, as is the order of the currencies array used in saving.
        if (value > 0) o_.character.AddCurrency(static_cast<Character::Currency>(c), value, true);
    }
}

void State::SaveCharacter() {
    store_.SetInt(CharacterData::CharacterExp, o_.character.Exp);
    store_.SetInt(CharacterData::CharacterLevel, o_.character.Level);
    store_.SetInt(CharacterData::CharacterKilledTrees, o_.character.killedTrees);
}

void State::LoadCharacter() {
    Character& hero = o_.character;
    // The level must be set first, since the experience limit below is asked of the hero at that
    // level.
    hero.SetLevel(Clamp(CharacterData::CharacterLevel, Read(CharacterData::CharacterLevel), 0, kMaxLevel));
    // The game levels up as soon as experience passes the requirement, so a save of its own never
    // holds more than the level asks for; more (or less than none) comes from a damaged store.
    hero.AddExp(Clamp(CharacterData::CharacterExp, Read(CharacterData::CharacterExp), 0, hero.ExpRequire() - hero.Exp),
                false, false);
    hero.SetKilledTrees(
        Clamp(CharacterData::CharacterKilledTrees, Read(CharacterData::CharacterKilledTrees), 0, kMaxKilledTrees));
}

void State::SaveLocation() { store_.SetInt(LocationData::LocationId, static_cast<int>(o_.spawner.location)); }

void State::LoadLoaction() {
    // Clamping keeps the cast below within the known locations: a stored -1 gives location 0, and
    // a number past the end gives the last one.
    int id = Clamp(LocationData::LocationId, Read(LocationData::LocationId), 0, kLocationCount - 1);
    o_.spawner.LoadLocation(static_cast<Location>(id), false);
}

// The fw:: prefix is needed because the member of the same name hides the free function inside the
// class.
void State::SaveTimePlayed() { fw::SaveTimePlayed(o_.time, store_); }

void State::LoadTimePlayed() {
    try {
        fw::LoadTimePlayed(o_.time, store_);
    } catch (const StoreError& e) {
        // The clock's values come as one group; with one of them unreadable, none is trusted.
        o_.log.Log("Повреждённая запись времени пропущена: " + std::string(e.what()));
        // Running the same loader on an empty store gives the clock the values it takes when
        // nothing was saved. The error ends here, so LoadState goes on to the language and the
        // settings.
        MemoryStore empty;
        fw::LoadTimePlayed(o_.time, empty);
    }
}

}  // namespace fw
