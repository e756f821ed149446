#include <gtest/gtest.h>

#include <map>

#include "support/SaveRig.h"

namespace fw {
namespace {

using test::SaveRig;
using C = Character::Currency;
using Values = std::map<std::string, std::int32_t, std::less<>>;

// A game some way in: a few levels, a winter road, energy below the cap, two crafts going.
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
}

TEST(State, WritesEveryRecordUnderItsExactKey) {
    MemoryStore store;
    SaveRig rig(store);
    rig.game->Start();
    PlaySomeWay(*rig.game);
    rig.game->state->SaveState();
    const Values expected{
        {"Initialized", 1},
        {"CurrencyCount0", 17},
        {"CurrencyCount1", 5},
        {"CurrencyCount2", 230},
        {"CharacterExp", 12},
        {"CharacterLevel", 3},
        {"CharacterKilledTrees", 44},
        {"LocationId", 1},
        {"TimeLastPlayedSeconds", 1'700'000'000},
        {"TimeLastPlayedSecondsHigh", 0},
        {"TimeToEnergy", 120},
        {"TimeToAdsEnergy", 500},
        {"TimeAlchemyCraft0", -1},
        {"TimeAlchemyCraft1", 7200},
        {"TimeAlchemyCraft2", 30},
        {"TimeAlchemyCraft3", -1},
    };
    EXPECT_EQ(Values(store.values().begin(), store.values().end()), expected);
    EXPECT_EQ(State::Key("ResourceCount", 7), "ResourceCount7");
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
}

TEST(State, EnergyAboveTheCapComesBackInFull) {
    MemoryStore store;
    {
        SaveRig first(store);
        first.game->Start();
        first.game->character.AddCurency(C::Energy, 60, true);
        first.game->state->SaveState();
    }
    SaveRig second(store);
    second.game->Start();
    EXPECT_EQ(second.game->character.currency(C::Energy), 101);
}

TEST(State, AStoreHoldingOnlyTheStartMarkerLoadsAsEmptyRecords) {
    MemoryStore store;
    store.SetInt("Initialized", 1);
    SaveRig rig(store);
    rig.game->Start();
    const Game& g = *rig.game;
    EXPECT_TRUE(g.initialization->restored());
    EXPECT_EQ(g.character.Level, 0);
    EXPECT_EQ(g.character.Exp, 0);
    EXPECT_EQ(g.character.killedTrees, 0);
    EXPECT_EQ(g.run->spawner->location, Location::Summer);
    EXPECT_EQ(g.managerTime.lastPlayedTime, 0);
    // The whole time since 1970 counts as time away, which fills energy to the cap of level 0.
    EXPECT_EQ(g.character.currency(C::Energy), 40);
    EXPECT_EQ(g.character.currency(C::Gems), 0);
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
        int lines = 0;
        for (const auto& l : rig.log.lines) lines += l.find(row.key) != std::string::npos;
        EXPECT_EQ(lines, 1);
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
