/*
 * Fells one tree in a headless game where drops are certain, then presses developer keys, and
 * reads both results from the bag in the state. GenerousData builds the data folder that makes the
 * drops certain, so the test can expect exact counts. The first checks must come before the keys
 * are pressed, because the later numbers add to them.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

#include "support/Subprocess.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// The shipped data folder, except that every tree drops its resource and an item.
fs::path GenerousData() {
    // Made anew for each run. remove_all deletes the links and does not follow them, so the
    // shipped data they point to stays untouched.
    fs::path dir = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output" / "generous-data";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Everything but scene.json is linked, not copied; that one file is left out because a changed
    // copy takes its place below.
    for (const auto& entry : fs::directory_iterator(FELLWOOD_DATA_DIR))
        if (entry.path().filename() != "scene.json")
            fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    nlohmann::json scene;
    std::ifstream(fs::path(FELLWOOD_DATA_DIR) / "scene.json") >> scene;
    for (auto& l : scene["locations"]) l["resourceDropChance"] = l["itemDropChance"] = 100;
    std::ofstream(dir / "scene.json") << scene.dump(2);
    return dir;
}

TEST(HeadlessLoot, AFelledTreesDropAndTheDeveloperKeysShowInTheBag) {
    fs::path save = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output" / "loot.db";
    fs::remove(save);
    // The folder for the save is made here as well, since GenerousData creates test-output on the
    // way to its own folder.
    test::Subprocess game({FELLWOOD_BINARY, "--headless", "--dev", "--save", save.string(), "--seed", "7",
                           "--clock", "1700000000", "--data", GenerousData().string()},
                          {"SDL_AUDIODRIVER=dummy"});
    auto ask = [&](const std::string& command) {
        game.Write(command + "\n");
        return game.ReadLine().value_or("<no answer>");
    };
    auto state = [&] { return nlohmann::json::parse(ask("state")); };

    ASSERT_EQ(ask("advance 4"), "ok");
    nlohmann::json s = state();
    EXPECT_EQ(s["bag"]["slotsMax"], 15);
    EXPECT_EQ(s["bag"]["slotsBuyPrice"], 2);
    EXPECT_TRUE(s["bag"]["items"].empty());
    // The count starts at 1 in a new game, so the loop ends with the first tree felled here. It
    // gives up after 80 taps, which is 56 seconds of game time.
    for (int tap = 0; tap < 80 && s["hero"]["killedTrees"] == 1; ++tap) {
        ASSERT_EQ(ask("click Canvas/HUD/AttackButton"), "ok");
        ASSERT_EQ(ask("advance 0.7"), "ok");
        s = state();
    }
    ASSERT_EQ(s["hero"]["killedTrees"], 2);
    EXPECT_EQ(s["bag"]["resources"], nlohmann::json({1, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(s["bag"]["items"].size(), 1u);
    const auto& item = s["bag"]["items"][0];
    const std::set<std::string> summer{"Helmet", "Chest", "Weapon", "Gloves", "Boots"};
    EXPECT_TRUE(summer.count(item["type"].get<std::string>())) << item;
    EXPECT_LE(item["tier"].get<int>(), 1);
    EXPECT_EQ(item["enchant"], 0);
    EXPECT_GE(item["bonuses"].size(), 1u);
    // One resource and one item make two notices.
    EXPECT_EQ(s["notifications"]["drops"], 2);
    EXPECT_EQ(s["equipment"]["slots"]["Weapon"], nullptr);
    EXPECT_EQ(s["mainStats"]["woodRequire"]["Strength"], 100);
    EXPECT_EQ(s["skills"]["woodPrice"], 100);

    // All four keys go in before time moves on, and one short advance shows them together.
    for (const char* key : {"1", "4", "space", "2"}) ASSERT_EQ(ask(std::string("key ") + key), "ok");
    ASSERT_EQ(ask("advance 0.05"), "ok");
    s = state();
    EXPECT_EQ(s["bag"]["resources"], nlohmann::json({6, 8, 10, 12, 2, 3, 4, 5}));
    ASSERT_EQ(s["bag"]["items"].size(), 3u);
    EXPECT_EQ(s["bag"]["items"][1]["tier"], 2);
    EXPECT_EQ(s["bag"]["items"][2]["tier"], 5);
    // Two more than before, as many as the new items, although all eight resource counts rose as
    // well.
    EXPECT_EQ(s["notifications"]["drops"], 4);
    EXPECT_EQ(ask("quit"), "ok");
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
}  // namespace fw
