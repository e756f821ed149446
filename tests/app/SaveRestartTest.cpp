#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/SaveFile.h"
#include "support/Subprocess.h"

namespace fw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::int64_t kStart = 1'700'000'000;

fs::path Scratch(const std::string& name) {
    fs::path dir = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output" / "saves";
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(name, 0) == 0) fs::remove(e.path());
    return dir / name;
}

// The real program, headless, on a save file, with the device clock at `clock`.
struct Program {
    Program(const fs::path& save, std::int64_t clock)
        : process({FELLWOOD_BINARY, "--headless", "--dev", "--save", save.string(), "--seed", "3", "--clock",
                   std::to_string(clock)},
                  {"SDL_AUDIODRIVER=dummy"}) {}
    std::string Ask(const std::string& command) {
        process.Write(command + "\n");
        return process.ReadLine().value_or("<no answer>");
    }
    json State() { return json::parse(Ask("state")); }
    test::Subprocess process;
};

// What a restart must bring back exactly.
json Records(const json& s) {
    return {{"hero", s["hero"]}, {"gems", s["currencies"]["gems"]}, {"wood", s["currencies"]["wood"]},
            {"location", s["location"]}, {"crafts", s["time"]["crafts"].size()}};
}

TEST(SaveRestart, AGameQuitAndStartedAgainContinuesWithTheTimeAwayApplied) {
    const fs::path save = Scratch("roundtrip.db");
    json before;
    {
        Program game(save, kStart);
        ASSERT_EQ(game.Ask("key 3"), "ok");  // wood, energy and gems
        ASSERT_EQ(game.Ask("advance 4"), "ok");
        for (int i = 0; i < 30; ++i) {
            game.Ask("click Canvas/HUD/AttackButton");
            game.Ask("advance 0.8");
        }
        ASSERT_EQ(game.Ask("key 6"), "ok");  // the winter road
        ASSERT_EQ(game.Ask("advance 3"), "ok");
        before = game.State();
        ASSERT_GT(before["hero"]["exp"].get<int>() + before["hero"]["level"].get<int>(), 1) << "a tree was felled";
        EXPECT_EQ(game.Ask("quit"), "ok");
        EXPECT_EQ(game.process.Wait(), 0);
    }
    Program again(save, kStart + 1000);
    json after = again.State();
    EXPECT_EQ(Records(after), Records(before));
    EXPECT_EQ(after["location"], "Winter");
    EXPECT_EQ(after["time"]["lastPlayedTime"], kStart);
    const int timer = before["time"]["energyTimer"].get<int>();
    // Time away fills energy up to the cap, and never takes any above it.
    const int energy = before["currencies"]["energy"].get<int>(), cap = before["hero"]["maxEnergy"].get<int>();
    EXPECT_EQ(after["currencies"]["energy"].get<int>(), energy >= cap ? energy : std::min(cap, energy + (timer + 1000) / 300));
    if (energy + (timer + 1000) / 300 < cap) {
        EXPECT_EQ(after["time"]["energyTimer"].get<int>(), (timer + 1000) % 300);
    }
    EXPECT_TRUE(after["save"]["notice"].is_null());
    EXPECT_TRUE(fs::exists(BackupPath(save))) << "a good load leaves a backup";
}

TEST(SaveRestart, AFirstStartKilledInItsFirstSecondsRestartsWhereItWas) {
    const fs::path save = Scratch("killed-first.db");
    {
        Program game(save, kStart);
        ASSERT_EQ(game.Ask("advance 5"), "ok");
        game.process.Signal(SIGKILL);
        game.process.Wait();
    }
    Program again(save, kStart + 60);
    json s = again.State();
    EXPECT_EQ(s["hero"]["level"], 1);
    EXPECT_EQ(s["hero"]["killedTrees"], 1);
    EXPECT_EQ(s["hero"]["maxEnergy"], 41);
    EXPECT_GE(s["currencies"]["energy"].get<int>(), 40);
    EXPECT_EQ(s["time"]["adsEnergyAvailable"], true);
}

// Two games on one save would each overwrite the other's progress: while one plays, a second is
// refused at start with the file named, and the save is free again once the first has ended,
// however it ended.
TEST(SaveRestart, ASecondGameOnASaveBeingPlayedIsRefused) {
    const fs::path save = Scratch("locked.db");
    for (int ending : {0, SIGKILL}) {
        SCOPED_TRACE(ending);
        {
            Program first(save, kStart);
            ASSERT_EQ(first.Ask("advance 1"), "ok");
            test::Subprocess second({FELLWOOD_BINARY, "--headless", "--save", save.string()}, {"SDL_AUDIODRIVER=dummy"});
            second.CloseInput();
            EXPECT_EQ(second.Wait(), 1);
            const std::string errors = second.ReadAllErrors();
            EXPECT_NE(errors.find(save.string()), std::string::npos) << errors;
            EXPECT_NE(errors.find("another game is playing this save"), std::string::npos) << errors;
            // The first plays on and saves as usual.
            EXPECT_EQ(first.Ask("advance 1"), "ok");
            if (ending == SIGKILL) {
                first.process.Signal(SIGKILL);
                first.process.Wait();
            } else {
                EXPECT_EQ(first.Ask("quit"), "ok");
                EXPECT_EQ(first.process.Wait(), 0);
            }
        }
        Program again(save, kStart);
        EXPECT_EQ(again.Ask("quit"), "ok");
        EXPECT_EQ(again.process.Wait(), 0);
    }
}

TEST(SaveRestart, TerminationSignalsSaveBeforeQuitting) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const fs::path save = Scratch("signal.db");
        {
            Program game(save, kStart);
            ASSERT_EQ(game.Ask("advance 12"), "ok");  // before the first 30-second save
            game.process.Signal(signal);
            EXPECT_EQ(game.process.Wait(), 0);
        }
        SqliteStore store(save);
        EXPECT_EQ(store.GetInt("TimeToEnergy"), 12);
    }
}

TEST(SaveRestart, ADamagedFileIsKeptAsideAndThePlayerToldOnce) {
    const fs::path save = Scratch("damaged.db");
    {
        Program first(save, kStart);
        EXPECT_EQ(first.Ask("quit"), "ok");
        EXPECT_EQ(first.process.Wait(), 0);
    }
    // A save cut short, as a disk that fails mid-write leaves it.
    fs::resize_file(save, 1000);
    std::string garbage;
    {
        std::ifstream in(save, std::ios::binary);
        garbage.assign(std::istreambuf_iterator<char>(in), {});
    }
    {
        Program game(save, kStart);
        json s = game.State();
        ASSERT_TRUE(s["save"]["notice"].is_array());
        EXPECT_EQ(s["save"]["notice"][2], "A new game has begun.");
        EXPECT_EQ(s["hero"]["level"], 1);
        EXPECT_EQ(game.Ask("click Canvas/SaveNotice/Close"), "ok");
        EXPECT_EQ(game.Ask("quit"), "ok");
        EXPECT_EQ(game.process.Wait(), 0);
    }
    int kept = 0;
    for (const auto& e : fs::directory_iterator(save.parent_path()))
        if (e.path().filename().string().rfind("damaged.db.damaged-", 0) == 0) {
            std::ifstream in(e.path(), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
            ++kept;
        }
    EXPECT_EQ(kept, 1);
    Program again(save, kStart);
    EXPECT_TRUE(again.State()["save"]["notice"].is_null());
}

// The backup follows the play, not only the start: after ten autosaves (five minutes) it holds
// the game as it was then, so a save damaged later costs at most those minutes.
TEST(SaveRestart, ADamagedSaveFallsBackToABackupTakenDuringPlay) {
    const fs::path save = Scratch("refreshed.db");
    {
        Program first(save, kStart);
        EXPECT_EQ(first.Ask("quit"), "ok");
        EXPECT_EQ(first.process.Wait(), 0);
    }
    json played;
    {
        Program game(save, kStart);
        ASSERT_EQ(game.Ask("key 3"), "ok");  // 150 wood, after the backup of the start
        for (int i = 0; i < 11; ++i) ASSERT_EQ(game.Ask("advance 30"), "ok");
        played = game.State();
        // Killed: nothing but the autosaves and the backup they refreshed.
        game.process.Signal(SIGKILL);
        game.process.Wait();
    }
    fs::resize_file(save, 1000);
    Program after(save, kStart);
    json s = after.State();
    ASSERT_TRUE(s["save"]["notice"].is_array());
    EXPECT_EQ(s["currencies"]["wood"], played["currencies"]["wood"]);
    EXPECT_EQ(s["currencies"]["wood"], 150);
}

}  // namespace
}  // namespace fw
