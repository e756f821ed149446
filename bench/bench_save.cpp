// What a save and a load of a rich game cost on the real store, next to the floor: the same keys
// written in one transaction through one prepared statement, and read back through one. Then the
// longest frame of play that contains the 30-second save.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "lifecycle/Game.h"
#include "platform/SqliteStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using fw::Characteristic;
using fw::Item;

const fw::SceneData& Scene() {
    static const fw::SceneData data = fw::LoadSceneData(FELLWOOD_DATA_DIR "/scene.json");
    return data;
}

fs::path Folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("fellwood-bench-save-" + std::to_string(getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

struct Quiet final : fw::DebugLog {
    void Log(std::string_view) override {}
};

// A game on `store`, not yet started.
struct Rig {
    explicit Rig(fw::KeyValueStore& store) : game(Scene(), fw::Platform{random, clock, store, sound, log, resources, language}) {}
    fw::SeededRandom random{7};
    fw::FakeClock clock{1'700'000'000};
    fw::SilentSoundPlayer sound;
    Quiet log;
    fw::FileTextResources files{FELLWOOD_DATA_DIR};
    fw::ResourceTextFiles resources{files};
    fw::FixedSystemLanguage language;
    fw::Game game;
};

// A full bag of 15 items with three bonuses each, an item in each of the seven slots, six queued.
void MakeRich(fw::Game& g) {
    auto item = [&](int type, int tier) {
        return std::make_shared<Item>(g.dataItems, tier, static_cast<Item::Type>(type),
                                      std::vector<Item::StatBonus>{{Characteristic::Strength, 3 + tier},
                                                                   {Characteristic::Accuracy, 5},
                                                                   {Characteristic::Crit_chance, 2}},
                                      tier % 4);
    };
    g.inventory.items.clear();
    for (int t = 0; t < 7; ++t) g.equipment.EquipItem(item(t, t % 6));
    for (int i = 0; i < 15; ++i) g.inventory.AddItem(item(i % 7, i % 6), false);
    for (int i = 0; i < 6; ++i) g.itemDestructor.items.push_back(item(i, i));
    for (int& r : g.inventory.resources) r = 17;
    g.character.currencies = {35, 120, 4200};
}

// Every key and value of the rich game's save, in the order the game writes them.
std::vector<std::pair<std::string, std::int32_t>> RichKeys() {
    struct Recorder final : fw::KeyValueStore {
        std::int32_t GetInt(std::string_view key) const override { return inner.GetInt(key); }
        bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
        void SetInt(std::string_view key, std::int32_t value) override {
            inner.SetInt(key, value);
            order.emplace_back(key, value);
        }
        void Transaction(const std::function<void()>& writes) override { writes(); }
        fw::MemoryStore inner;
        std::vector<std::pair<std::string, std::int32_t>> order;
    } recorder;
    Rig rig(recorder);
    rig.game.Start();
    MakeRich(rig.game);
    recorder.order.clear();
    rig.game.state->SaveState();
    return recorder.order;
}

// The floor's own connection, set up as the store sets up its file.
struct RawDb {
    explicit RawDb(const fs::path& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE IF NOT EXISTS save "
                         "(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO save (key, value) VALUES (?1, ?2)", -1, &set, nullptr);
        sqlite3_prepare_v2(db, "SELECT value FROM save WHERE key = ?1", -1, &get, nullptr);
    }
    ~RawDb() {
        sqlite3_finalize(set);
        sqlite3_finalize(get);
        sqlite3_close(db);
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* get = nullptr;
};

void BM_SaveFloor(benchmark::State& state) {
    const auto keys = RichKeys();
    RawDb raw(Folder() / "floor.db");
    for (auto _ : state) {
        sqlite3_exec(raw.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const auto& [key, value] : keys) {
            sqlite3_bind_text(raw.set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(raw.set, 2, value);
            sqlite3_step(raw.set);
            sqlite3_reset(raw.set);
        }
        sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.counters["keys"] = static_cast<double>(keys.size());
}

void BM_SaveState(benchmark::State& state) {
    fw::SqliteStore store(Folder() / "save.db");
    Rig rig(store);
    rig.game.Start();
    MakeRich(rig.game);
    for (auto _ : state) rig.game.state->SaveState();
}

void BM_LoadFloor(benchmark::State& state) {
    const auto keys = RichKeys();
    RawDb raw(Folder() / "floor.db");
    std::int64_t sum = 0;
    for (auto _ : state) {
        for (const auto& [key, value] : keys) {
            sqlite3_bind_text(raw.get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(raw.get) == SQLITE_ROW) sum += sqlite3_column_int(raw.get, 0);
            sqlite3_reset(raw.get);
        }
    }
    benchmark::DoNotOptimize(sum);
}

// The records alone: everything LoadState reads and rebuilds, without building the road of the
// saved location and reading the language's key files, which a first start does as well.
void BM_LoadRecords(benchmark::State& state) {
    fw::SqliteStore store(Folder() / "save.db");
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>(store);
        fw::State& s = *rig->game.state;
        state.ResumeTiming();
        s.LoadInventory();
        s.LoadResources();
        s.LoadCurrencies();
        s.LoadEquipment();
        s.LoadCharacter();
        s.LoadSkills();
        s.LoadMainStats();
        s.LoadItemDestructor();
        s.LoadTimePlayed();
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
}

void BM_LoadState(benchmark::State& state) {
    fw::SqliteStore store(Folder() / "save.db");
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>(store);
        state.ResumeTiming();
        rig->game.state->LoadState();
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_SaveFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveState)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadState)->Unit(benchmark::kMicrosecond);

// Ten minutes of play on the real store, tapping attack: every frame timed, the 30-second saves
// among them, written in the frame itself or (as the window does) in the background.
void FramesWithSaves(bool background) {
    fw::SqliteStore store(Folder() / (background ? "frames-bg.db" : "frames.db"));
    Rig rig(store);
    rig.game.Start();
    if (background) rig.game.initialization->WriteInBackground();
    MakeRich(rig.game);
    std::vector<double> plain, saving;
    for (int frame = 0; frame < 60 * 600; ++frame) {
        if (frame % 24 == 0) rig.game.Click("Canvas/HUD/AttackButton");
        if (frame % 600 == 0) rig.game.character.AddCurrency(fw::Character::Currency::Energy, 10, true);
        const int before = rig.game.initialization->savesBegun();
        auto t0 = Clock::now();
        rig.game.Frame(fw::Game::kFrame);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        (rig.game.initialization->savesBegun() != before ? saving : plain).push_back(ms);
    }
    std::sort(plain.begin(), plain.end());
    std::sort(saving.begin(), saving.end());
    if (saving.empty() || plain.empty()) return;
    std::printf("frames of play: %zu; median %.3f ms, longest without a save %.3f ms\n", plain.size(),
                plain[plain.size() / 2], plain.back());
    std::printf("frames with the 30-second save (%s): %zu; median %.3f ms, longest %.3f ms (a frame lasts 16.7 ms)\n",
                background ? "written in the background" : "written in the frame", saving.size(),
                saving[saving.size() / 2], saving.back());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    FramesWithSaves(false);
    FramesWithSaves(true);
    fs::remove_all(Folder());
    return 0;
}
