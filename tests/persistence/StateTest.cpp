#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "platform/SqliteStore.h"
#include "support/SaveRig.h"

namespace fw {
namespace {

using test::SaveRig;
using C = Character::Currency;
using Values = std::map<std::string, std::int32_t, std::less<>>;

using Type = Item::Type;
using Ch = Characteristic;

ItemPtr MakeItem(const Game& g, Type type, int tier, std::vector<Item::StatBonus> bonuses, int enchant = 0) {
    return std::make_shared<Item>(g.dataItems, tier, type, std::move(bonuses), enchant);
}

// A game some way in: a few levels, a winter road, energy below the cap, two crafts going,
// resources, skills and main stats, and the ring of the key example alone in the bag.
void PlaySomeWay(Game& g) {
    Character& h = g.character;
    h.SetLevel(3);
    h.Exp = 12;
    h.SetKilledTrees(44);
    h.currencies = {17, 5, 230};
    g.run->spawner->LoadLocation(Location::Winter, false);
    g.managerTime.timeToGetEnergy = 120;
    g.managerTime.timeToAdsEnergy = 500;
    // Slot 1 is ready (its craft takes 7200 s), slot 2 has run for 30 s.
    g.managerTime.timeToEndCrafts = {-1, 7200, 30, -1};
    g.inventory.resources[3] = 2;
    g.inventory.resources[7] = 9;
    g.inventory.slotsMax = 16;
    g.inventory.slotsBuyPrice = 3;
    h.skills.SetFreePoints(2);
    h.skills.SetPrices(3, 140, 5);
    h.skills.SetStats({1, 0, 0, 0, 0, 4});
    h.mainStats.Load({10, 20, 30}, {120, 105, 100}, {5, 4, 6}, {1, 0, 2}, 1);
    g.inventory.items.clear();
    g.inventory.AddItem(MakeItem(g, Type::Ring, 2, {{Ch::Agility, 4}, {Ch::Attack, 7}}, 1), false);
}

// How many debug lines name `text`.
int LinesNaming(const CapturingLog& log, std::string_view text) {
    int n = 0;
    for (const auto& l : log.lines) n += l.find(text) != std::string::npos;
    return n;
}

TEST(State, WritesEveryRecordUnderItsExactKey) {
    MemoryStore store;
    SaveRig rig(store);
    rig.game->Start();
    PlaySomeWay(*rig.game);
    rig.game->state->SaveState();
    const Values expected{
        {"Initialized", 1},
        // the ring, key by key
        {"InventoryItemsCount", 1}, {"InventoryType0", 5}, {"InventoryTier0", 2}, {"InventoryEnchantLevel0", 1},
        {"InventoryStatsCount0", 2}, {"InventoryStatId00", 1}, {"InventoryStatValue00", 4},
        {"InventoryStatId01", 6}, {"InventoryStatValue01", 7}, {"InventorySlotsMax", 16},
        {"InventorySlotBuyPrice", 3},
        {"ResourceCount0", 0}, {"ResourceCount1", 0}, {"ResourceCount2", 0}, {"ResourceCount3", 2},
        {"ResourceCount4", 0}, {"ResourceCount5", 0}, {"ResourceCount6", 0}, {"ResourceCount7", 9},
        {"CurrencyCount0", 17}, {"CurrencyCount1", 5}, {"CurrencyCount2", 230},
        {"EquipSlotExist0", 0}, {"EquipSlotExist1", 0}, {"EquipSlotExist2", 0}, {"EquipSlotExist3", 0},
        {"EquipSlotExist4", 0}, {"EquipSlotExist5", 0}, {"EquipSlotExist6", 0},
        {"CharacterExp", 12}, {"CharacterLevel", 3}, {"CharacterKilledTrees", 44},
        {"SkillsFreePoints", 2}, {"SkillsGemsPrice", 3}, {"SkillsWoodPrice", 140}, {"SkillsResourcePrice", 5},
        {"SkillsStats0", 1}, {"SkillsStats1", 0}, {"SkillsStats2", 0}, {"SkillsStats3", 0}, {"SkillsStats4", 0},
        {"SkillsStats5", 4},
        {"MainStats0", 10}, {"MainStats1", 20}, {"MainStats2", 30},
        {"MainWoodRequire0", 120}, {"MainWoodRequire1", 105}, {"MainWoodRequire2", 100},
        {"MainResourceRequire0", 5}, {"MainResourceRequire1", 4}, {"MainResourceRequire2", 6},
        {"MainResourceInvested0", 1}, {"MainResourceInvested1", 0}, {"MainResourceInvested2", 2},
        {"MainUpgradesCount", 1},
        {"LocationId", 1},
        {"DestructorItemsCount", 0},
        {"EnergyWallExplained", 0},
        {"TimeLastPlayedSeconds", 1'700'000'000}, {"TimeLastPlayedSecondsHigh", 0}, {"TimeToEnergy", 120},
        {"TimeToAdsEnergy", 500}, {"TimeAlchemyCraft0", -1}, {"TimeAlchemyCraft1", 7200},
        {"TimeAlchemyCraft2", 30}, {"TimeAlchemyCraft3", -1},
        {"TimeAlchemyCraftRunning0", 0}, {"TimeAlchemyCraftRunning1", 0}, {"TimeAlchemyCraftRunning2", 1},
        {"TimeAlchemyCraftRunning3", 0},
        {"LanguageId", 0},
        {"SoundOff", 0},  // the settings window's switch, saved beside the game
    };
    EXPECT_EQ(Values(store.values().begin(), store.values().end()), expected);
    EXPECT_EQ(State::Key("InventoryStatId", 12, 2), "InventoryStatId122");
}

TEST(State, ARestartRestoresEveryRecordAndAppliesTheTimeAway) {
    MemoryStore store;
    {
        SaveRig first(store);
        first.game->Start();
        PlaySomeWay(*first.game);
        first.game->state->SaveState();
    }
    SaveRig second(store, 1'700'000'000 + 700);
    second.game->Start();
    const Game& g = *second.game;
    EXPECT_TRUE(g.initialization->restored());
    EXPECT_EQ(g.character.Level, 3);
    EXPECT_EQ(g.character.Exp, 12);
    EXPECT_EQ(g.character.killedTrees, 44);
    // 120 s gathered + 700 s away: two points, 220 s towards the third.
    EXPECT_EQ(g.character.currencies, (std::array<int, 3>{19, 5, 230}));
    EXPECT_EQ(g.managerTime.timeToGetEnergy, 220);
    EXPECT_EQ(g.managerTime.timeToAdsEnergy, 1200);
    EXPECT_EQ(g.managerTime.timeToEndCrafts, (std::array<std::int64_t, 4>{-1, 7200, 730, -1}));
    EXPECT_EQ(g.run->spawner->location, Location::Winter);
    EXPECT_EQ(g.canvasGame->text_curencies[0]->text(), "19 / 43");
    EXPECT_EQ(g.inventory.resources, (std::array<int, 8>{0, 0, 0, 2, 0, 0, 0, 9}));
    EXPECT_EQ(g.inventory.slotsMax, 16);
    EXPECT_EQ(g.inventory.slotsBuyPrice, 3);
    const Skills& k = g.character.skills;
    EXPECT_EQ(k.FreePoints, 2);
    EXPECT_EQ(std::tie(k.gemsPrice, k.woodPrice, k.resourcePrice), std::make_tuple(3, 140, 5));
    EXPECT_EQ(k.StatPoints, (std::array<int, 6>{1, 0, 0, 0, 0, 4}));
    const MainStats& m = g.character.mainStats;
    EXPECT_EQ(m.Stats, (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ(m.WoodRequire, (std::array<int, 3>{120, 105, 100}));
    EXPECT_EQ(m.ResourceRequire, (std::array<int, 3>{5, 4, 6}));
    EXPECT_EQ(m.ResourceInvested, (std::array<int, 3>{1, 0, 2}));
    EXPECT_EQ(m.upgradesCount, 1);
    // Level 3 gives 24 Strength; skills and main stats add theirs.
    EXPECT_EQ(g.character.stat(Ch::Strength), 24 + 1 + 10);
    ASSERT_EQ(g.inventory.itemsCount(), 1);
    const Item& ring = *g.inventory.items[0];
    EXPECT_EQ(ring.type, Type::Ring);
    EXPECT_EQ(ring.tier, 2);
    EXPECT_EQ(ring.attackEnchant, 1);
    ASSERT_EQ(ring.statBonus.size(), 2u);
    EXPECT_EQ(ring.statBonus[1].stat, Ch::Attack);
    EXPECT_EQ(ring.statBonus[1].value, 7);
    EXPECT_EQ(ring.icon, g.dataItems.GetItemData(Type::Ring, 2).Icon());
}

// A craft started in the second before closing runs on while the game is away; a save written
// before crafts were marked running keeps its 0 as it always loaded (a craft that does not move).
TEST(State, ACraftStartedJustBeforeClosingRunsWhileAway) {
    MemoryStore store;
    {
        SaveRig first(store);
        first.game->Start();
        first.game->managerTime.StartCraft(2);
        first.game->state->SaveState();
    }
    MemoryStore older;
    for (const auto& [key, value] : store.values())
        if (key.rfind("TimeAlchemyCraftRunning", 0) != 0) older.SetInt(key, value);
    for (auto [saved, elapsed] : {std::pair<MemoryStore*, std::int64_t>{&store, 700}, {&older, 0}}) {
        SaveRig second(*saved, 1'700'000'000 + 700);
        second.game->Start();
        EXPECT_EQ(second.game->managerTime.timeToEndCrafts[2], elapsed);
        EXPECT_EQ(second.game->managerTime.timeToEndCrafts[0], -1) << "an idle slot stays idle";
    }
}

// A negative item count is no count the game writes: the collection loads empty, with a debug line
// naming the record.
TEST(State, ANegativeItemCountLoadsNoItemsAndSaysSo) {
    MemoryStore store;
    {
        SaveRig first(store);
        first.game->Start();
        first.game->state->SaveState();
    }
    store.SetInt("InventoryItemsCount", -3);
    store.SetInt("DestructorItemsCount", -1);
    SaveRig rig(store);
    rig.game->Start();
    EXPECT_EQ(rig.game->inventory.itemsCount(), 0);
    EXPECT_TRUE(rig.game->itemDestructor.items.empty());
    for (const char* key : {"InventoryItemsCount = -3", "DestructorItemsCount = -1"}) {
        const int lines = LinesNaming(rig.log, key);
        EXPECT_EQ(lines, 1) << key;
    }
}

// Saves `g`, then starts a second game on the same store and hands it to `check`.
template <class Check>
void SaveAndRestart(MemoryStore& store, Game& g, Check check) {
    g.state->SaveState();
    SaveRig second(store);
    second.game->Start();
    check(*second.game);
}

TEST(State, ItemCollectionsComeBackWhole) {
    MemoryStore store;
    SaveRig rig(store);
    Game& g = *rig.game;
    g.Start();

    // An empty bag: only the headers.
    g.inventory.items.clear();
    g.inventory.slotsMax = 20;
    SaveAndRestart(store, g, [](Game& loaded) {
        EXPECT_EQ(loaded.inventory.itemsCount(), 0);
        EXPECT_EQ(loaded.inventory.slotsMax, 20);
    });
    EXPECT_FALSE(store.HasKey("InventoryType0"));

    // A full bag of 15, in order, the same characteristic twice on one item.
    g.inventory.slotsMax = 15;
    for (int i = 0; i < 15; ++i)
        g.inventory.AddItem(MakeItem(g, static_cast<Type>(i % 7), i % 6, {{Ch::Accuracy, i + 1}, {Ch::Accuracy, 2}}), false);
    SaveAndRestart(store, g, [&](Game& loaded) {
        ASSERT_EQ(loaded.inventory.itemsCount(), 15);
        EXPECT_EQ(loaded.inventory.FreeSlotsCount(), 0);
        for (int i = 0; i < 15; ++i) {
            const Item& item = *loaded.inventory.items[static_cast<std::size_t>(i)];
            EXPECT_EQ(item.type, static_cast<Type>(i % 7));
            EXPECT_EQ(item.tier, i % 6);
            ASSERT_EQ(item.statBonus.size(), 2u);
            EXPECT_EQ(item.statBonus[0].value, i + 1);
            EXPECT_EQ(item.statBonus[1].stat, Ch::Accuracy);
        }
        EXPECT_EQ(loaded.inventoryFullShown, 0);
    });

    // Enchant 3 on a worn weapon: 9 more Attack than the same weapon bare; a queue of six.
    g.inventory.items.clear();
    ASSERT_TRUE(g.equipment.EquipItem(MakeItem(g, Type::Weapon, 1, {{Ch::Strength, 4}}, 3)));
    ASSERT_TRUE(g.equipment.EquipItem(MakeItem(g, Type::Boots, 0, {{Ch::Agility, 2}})));
    for (int i = 0; i < 6; ++i) g.itemDestructor.items.push_back(MakeItem(g, Type::Helmet, i % 6, {{Ch::Intellect, 1}}));
    const int attack = g.character.stat(Ch::Attack);
    const int reward = g.itemDestructor.GetRewardValue();
    SaveAndRestart(store, g, [&](Game& loaded) {
        const ItemPtr& weapon = loaded.equipment.equipment[2];
        ASSERT_TRUE(weapon);
        EXPECT_EQ(weapon->attackEnchant, 3);
        EXPECT_EQ(loaded.character.stat(Ch::Attack), attack);
        EXPECT_EQ(loaded.equipment.itemBonusStats[static_cast<std::size_t>(Ch::Attack)], 9);
        // The hero page shows what is worn as soon as the save is in.
        const Node* icon = loaded.inventoryWindow->eqquipedItemsIcons[2];
        EXPECT_TRUE(icon->activeSelf());
        EXPECT_EQ(icon->imageIf()->sprite, weapon->icon);
        EXPECT_EQ(loaded.itemDestructor.items.size(), 6u);
        EXPECT_EQ(loaded.itemDestructor.GetRewardValue(), reward);
        EXPECT_EQ(loaded.inventory.itemsCount(), 0);
    });

    // The boots taken off: their slot writes 0 and its old keys, still there, are not read.
    ASSERT_TRUE(g.equipment.UnEquipItem(Type::Boots));
    g.inventory.items.clear();
    SaveAndRestart(store, g, [&](Game& loaded) {
        EXPECT_EQ(store.GetInt("EquipSlotExist4"), 0);
        EXPECT_EQ(store.GetInt("EquipType4"), 4);
        EXPECT_FALSE(loaded.equipment.equipment[4]);
        EXPECT_EQ(loaded.inventory.itemsCount(), 0);
        EXPECT_EQ(loaded.character.stat(Ch::Attack), attack);
    });
}

// A worn record whose type is another slot's is skipped with a debug line, never moved into that
// slot or the bag; rank-up material put in beyond what the rank-up asks for loads as the
// requirement itself.
TEST(State, WornItemsStayInTheirOwnSlotAndInvestedMaterialWithinItsRequirement) {
    MemoryStore store;
    {
        SaveRig first(store);
        Game& g = *first.game;
        g.Start();
        g.inventory.items.clear();
        ASSERT_TRUE(g.equipment.EquipItem(MakeItem(g, Type::Weapon, 1, {{Ch::Strength, 4}}, 3)));
        ASSERT_TRUE(g.equipment.EquipItem(MakeItem(g, Type::Boots, 0, {{Ch::Agility, 2}})));
        g.state->SaveState();
    }
    store.SetInt("EquipType2", 4);  // boots written into the weapon's slot
    store.SetInt("MainResourceRequire1", 6);
    store.SetInt("MainResourceInvested1", 9);
    store.SetInt("MainResourceRequire2", 6);
    store.SetInt("MainResourceInvested2", 6);
    SaveRig rig(store);
    rig.game->Start();
    const Game& g = *rig.game;
    EXPECT_FALSE(g.equipment.equipment[2]);
    ASSERT_TRUE(g.equipment.equipment[4]);
    EXPECT_EQ(g.equipment.equipment[4]->tier, 0);
    EXPECT_EQ(g.inventory.itemsCount(), 0);
    EXPECT_EQ(g.character.mainStats.ResourceInvested[1], 6);
    EXPECT_EQ(g.character.mainStats.ResourceInvested[2], 6);
    for (const char* key : {"EquipType2", "MainResourceInvested1"}) {
        const int lines = LinesNaming(rig.log, key);
        EXPECT_EQ(lines, 1) << key;
    }
}

TEST(State, EnergyAboveTheCapComesBackInFull) {
    MemoryStore store;
    {
        SaveRig first(store);
        first.game->Start();
        first.game->character.AddCurrency(C::Energy, 60, true);
        first.game->state->SaveState();
    }
    SaveRig second(store);
    second.game->Start();
    EXPECT_EQ(second.game->character.currency(C::Energy), 101);
}

// An older build committed the start marker before the first whole save; a store it left with
// the marker alone starts as a first start (level 1, the starting energy, a bag that holds
// something), and saves the whole game with it.
TEST(State, AStoreHoldingOnlyTheStartMarkerStartsAsAFirstStart) {
    MemoryStore store;
    store.SetInt("Initialized", 1);
    SaveRig rig(store);
    rig.game->Start();
    const Game& g = *rig.game;
    EXPECT_FALSE(g.initialization->restored());
    EXPECT_EQ(g.character.Level, 1);
    EXPECT_EQ(g.character.currency(C::Energy), 41);
    EXPECT_GT(g.inventory.slotsMax, 0);
    EXPECT_EQ(store.GetInt("CharacterLevel"), 1);
    EXPECT_EQ(store.GetInt("Initialized"), 1);
}

// The marker is written inside the whole save, never apart from it: a first save the disk refuses
// leaves no marker behind, and the next start is a first start again.
TEST(State, AFirstSaveThatFailsLeavesNoStartMarker) {
    // A disk that fills up halfway through the first save.
    struct FillsUp final : KeyValueStore {
        MemoryStore inner;
        std::int32_t GetInt(std::string_view key) const override { return inner.GetInt(key); }
        bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
        void SetInt(std::string_view key, std::int32_t value) override {
            if (key == "CharacterLevel") throw StoreError("save file test.db: database or disk is full");
            inner.SetInt(key, value);
        }
        void Transaction(const std::function<void()>& writes) override { inner.Transaction(writes); }
    } store;
    {
        SaveRig rig(store);
        rig.game->Start();
        EXPECT_EQ(rig.game->initialization->savesWritten(), 0);
    }
    EXPECT_FALSE(store.inner.HasKey("Initialized"));
    EXPECT_TRUE(store.inner.values().empty());
}

// Each row: a record the game itself never writes, what loads instead, and that the rest of the
// save still loads.
struct DamagedRecord {
    const char* key;
    std::int32_t stored;
    const char* what;
    std::int32_t (*read)(const Game&);
    std::int32_t loaded;
};

TEST(State, RecordsOutOfRangeAreBroughtIntoRangeWithADebugLine) {
    const DamagedRecord rows[] = {
        {"CharacterLevel", -4, "level", [](const Game& g) { return g.character.Level; }, 0},
        {"CharacterLevel", INT32_MAX, "level", [](const Game& g) { return g.character.Level; }, State::kMaxLevel},
        {"CharacterExp", 1'000'000, "exp", [](const Game& g) { return g.character.Exp; }, 150},
        {"CharacterExp", -9, "exp", [](const Game& g) { return g.character.Exp; }, 0},
        {"CharacterKilledTrees", -3, "trees", [](const Game& g) { return g.character.killedTrees; }, 0},
        {"CharacterKilledTrees", INT32_MAX, "trees", [](const Game& g) { return g.character.killedTrees; },
         State::kMaxKilledTrees},
        {"LocationId", 9, "location", [](const Game& g) { return static_cast<int>(g.run->spawner->location); }, 2},
        {"LocationId", -1, "location", [](const Game& g) { return static_cast<int>(g.run->spawner->location); }, 0},
        {"TimeToEnergy", 5000, "energy timer",
         [](const Game& g) { return static_cast<std::int32_t>(g.managerTime.timeToGetEnergy); }, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " = " + std::to_string(row.stored));
        MemoryStore store;
        store.SetInt("Initialized", 1);
        store.SetInt("CharacterLevel", 1);
        store.SetInt("CurrencyCount1", 77);
        store.SetInt("TimeLastPlayedSeconds", 1'700'000'000);
        store.SetInt(row.key, row.stored);
        SaveRig rig(store);
        rig.game->Start();
        EXPECT_EQ(row.read(*rig.game), row.loaded) << row.what;
        EXPECT_EQ(rig.game->character.currency(C::Gems), 77);
        const int lines = LinesNaming(rig.log, row.key);
        EXPECT_EQ(lines, 1);
    }
}

TEST(State, ItemsWaitingAtTheBlacksmithAreSavedWithTheBag) {
    MemoryStore store;
    SaveRig rig(store);
    Game& g = *rig.game;
    g.Start();
    g.inventory.items.clear();
    for (int i = 0; i < 3; ++i) g.inventory.AddItem(MakeItem(g, Type::Boots, 1, {{Ch::Agility, i + 1}}), false);
    g.encounters->blacksmith.OnPlayerAchieved([] {});
    ASSERT_TRUE(g.encounters->blacksmith.AddItemToMerge(g.inventory.items[1]));
    ASSERT_EQ(g.inventory.itemsCount(), 2) << "the merge slot holds it outside the bag's list";
    SaveAndRestart(store, g, [](Game& loaded) {
        ASSERT_EQ(loaded.inventory.itemsCount(), 3);
        EXPECT_TRUE(loaded.encounters->blacksmith.itemsToMerge.empty());
    });
}

TEST(State, DamagedItemRecordsAreSkippedAndTheRestOfTheBagLoads) {
    struct Row {
        const char* key;
        std::int32_t stored;
        int items;    // in the bag after loading (three saved)
        int bonuses;  // on the first item
        const char* logged = nullptr;  // the key the debug line names, when not the damaged one
    };
    const Row rows[] = {
        {"InventoryType0", 7, 2, 1},         {"InventoryType0", -1, 2, 1},
        {"InventoryTier0", 6, 2, 1},         {"InventoryStatId00", 13, 3, 0},
        {"InventoryStatsCount0", 40, 3, 3},  {"InventoryItemsCount", INT32_MAX, 3, 1},
        {"InventorySlotsMax", 2, 2, 1, "InventoryItemsCount"},      {"InventoryEnchantLevel0", -2, 3, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " = " + std::to_string(row.stored));
        MemoryStore store;
        {
            SaveRig first(store);
            Game& g = *first.game;
            g.Start();
            for (int i = 0; i < 3; ++i) g.inventory.AddItem(MakeItem(g, Type::Gloves, 1, {{Ch::Hit_rating, 5}}), false);
            g.character.currencies[1] = 6;
            g.state->SaveState();
        }
        store.SetInt(row.key, row.stored);
        SaveRig rig(store);
        rig.game->Start();
        const Game& g = *rig.game;
        ASSERT_EQ(g.inventory.itemsCount(), row.items);
        EXPECT_EQ(g.inventory.items[0]->statBonus.size(), static_cast<std::size_t>(row.bonuses));
        EXPECT_GE(g.inventory.items[0]->attackEnchant, 0);
        EXPECT_EQ(g.character.currency(C::Gems), 6);
        const int lines = LinesNaming(rig.log, row.logged ? row.logged : row.key);
        EXPECT_EQ(lines, 1);
    }
}

TEST(State, TheSavedLanguageComesBackAndAnUnknownOneLeavesEnglish) {
    for (auto [stored, code] : {std::pair{4, "de"}, std::pair{99, "en"}, std::pair{-3, "en"}}) {
        MemoryStore store;
        store.SetInt("Initialized", 1);
        store.SetInt("CharacterLevel", 1);
        store.SetInt("LanguageId", stored);
        SaveRig rig(store);
        rig.game->Start();
        EXPECT_EQ(rig.game->managerTranslation.currentLanguage().code, std::string(code)) << stored;
    }
}

// A value the store cannot give as 32 bits (too big, text, a fraction) is skipped with a debug
// line naming its key, the rest of the save loads, and a write-protected file plays exactly as a
// writable one does. The sound switch is read the same way as every other record.
TEST(State, AValueTheStoreCannotGiveAsThirtyTwoBitsIsSkipped) {
    namespace fs = std::filesystem;
    struct Row {
        const char* key;
        std::int32_t (*read)(const Game&);
        std::int32_t loaded;
    };
    const Row rows[] = {
        {"CharacterLevel", [](const Game& g) { return g.character.Level; }, 0},
        {"CurrencyCount2", [](const Game& g) { return g.character.currency(C::Wood); }, 0},
        {"SoundOff", [](const Game& g) { return static_cast<std::int32_t>(g.soundSwitch.on); }, 1},
    };
    for (const Row& row : rows)
        for (const char* value : {"4294967296", "1099511627776", "'abc'", "1.5"})
            for (bool writable : {true, false}) {
                SCOPED_TRACE(std::string(row.key) + " = " + value + (writable ? "" : ", write-protected"));
                const fs::path file = fs::temp_directory_path() / ("fellwood-state-" + std::to_string(getpid()) + ".db");
                for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
                {
                    SqliteStore store(file);
                    SaveRig first(store);
                    first.game->Start();
                    first.game->character.currencies = {20, 8, 300};
                    first.game->character.SetLevel(4);
                    first.game->soundSwitch.on = false;
                    first.game->state->SaveState();
                }
                sqlite3* db = nullptr;
                ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
                const std::string sql = std::string("UPDATE save SET value = ") + value + " WHERE key = '" + row.key + "'";
                ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
                sqlite3_close(db);
                if (!writable) fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                {
                    SqliteStore store(file);
                    EXPECT_EQ(store.readOnlyReason().empty(), writable);
                    SaveRig rig(store);
                    rig.game->Start();
                    EXPECT_TRUE(rig.game->initialization->restored());
                    EXPECT_EQ(row.read(*rig.game), row.loaded);
                    EXPECT_EQ(rig.game->character.currency(C::Gems), 8) << "the rest loads";
                    const int lines = LinesNaming(rig.log, row.key);
                    EXPECT_GE(lines, 1);
                }
                fs::permissions(file, fs::perms::owner_all);
                for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
            }
}

// Fails the n-th write inside a transaction, as a disk that fills up in the middle of a save does.
class FailingStore final : public KeyValueStore {
public:
    std::int32_t GetInt(std::string_view key) const override { return inner.GetInt(key); }
    bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
    void SetInt(std::string_view key, std::int32_t value) override {
        if (--writesLeft == 0) throw StoreError("disk full");
        inner.SetInt(key, value);
    }
    void Transaction(const std::function<void()>& writes) override { inner.Transaction(writes); }
    MemoryStore inner;
    int writesLeft = -1;
};

TEST(State, ASaveThatFailsHalfwayLeavesThePreviousSaveWhole) {
    FailingStore store;
    SaveRig rig(store);
    rig.game->Start();
    auto before = store.inner.values();
    for (int failAt : {1, 5, 12}) {
        PlaySomeWay(*rig.game);
        store.writesLeft = failAt;
        EXPECT_THROW(rig.game->state->SaveState(), StoreError);
        EXPECT_EQ(store.inner.values(), before) << "failing at write " << failAt;
    }
}

}  // namespace
}  // namespace fw
