#include <gtest/gtest.h>

#include <sstream>

#include "lifecycle/Automation.h"
#include "lifecycle/Simulation.h"
#include "support/GameFixture.h"

namespace fw {
namespace {

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) out.push_back(cell);
    return out;
}

struct Simulated : ::testing::Test {
    FileTextResources files{FELLWOOD_DATA_DIR};
    ResourceTextFiles resources{files};

    std::string Run(SimulationOptions o, const Simulation::AfterSession& after = {}) {
        Simulation s(test::ShippedScene(), resources, o);
        return s.Run({}, after);
    }
};

TEST_F(Simulated, TheSameSeedAndPlayerPlayTheSameDayAndAnyOtherAnother) {
    SimulationOptions o;
    o.days = 1;
    const std::string first = Run(o);
    EXPECT_EQ(Run(o), first);
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 4) << first;  // the header and three sessions
    o.seed = 2;
    EXPECT_NE(Run(o), first);
    // Another player on the same seed makes other choices.
    o.seed = 1;
    o.strategy = FindStrategy("casual");
    EXPECT_NE(Run(o), first);
}

// Each row says what `state` says at the moment it is written.
TEST_F(Simulated, EachRowIsTheStateOfTheGameAtTheEndOfItsSession) {
    const auto header = Split(Simulation::CsvHeader());
    const std::vector<std::string> expected = {
        "day",      "session",  "days",     "played_seconds", "level",        "exp",
        "energy",   "wood",     "gems",     "killed_trees",   "tree_level",   "location",
        "items_t1", "items_t2", "items_t3", "items_t4",       "items_t5",     "items_t6",
        "trees_felled", "taps", "taps_per_tree", "location_switches", "energy_regained", "crafts_finished", "attack", "main_stat_points", "skill_points",
        "rank_ups", "item_attack", "gems_earned", "full_bag_notices", "energy_wait_seconds", "first_wait", "first_gem",
        "starved_materials", "amber_resin", "swift_feather", "moonstone", "rank_up_resin", "rank_up_feather",
        "rank_up_moonstone"};
    ASSERT_EQ(header, expected);
    auto column = [&](const std::vector<std::string>& row, const char* name) {
        return row.at(static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin()));
    };

    SimulationOptions o;
    o.days = 1;
    o.sessionsPerDay = 2;
    o.sessionMinutes = 5;
    int rows = 0;
    Run(o, [&](const Game& game, const std::string& line) {
        ++rows;
        const auto row = Split(line);
        ASSERT_EQ(row.size(), header.size()) << line;
        const nlohmann::json s = DescribeState(game);
        EXPECT_EQ(column(row, "session"), std::to_string(rows));
        EXPECT_EQ(column(row, "played_seconds"), std::to_string(rows * 300));
        EXPECT_EQ(column(row, "level"), s["hero"]["level"].dump());
        EXPECT_EQ(column(row, "exp"), s["hero"]["exp"].dump());
        EXPECT_EQ(column(row, "killed_trees"), s["hero"]["killedTrees"].dump());
        EXPECT_EQ(column(row, "energy"), s["currencies"]["energy"].dump());
        EXPECT_EQ(column(row, "wood"), s["currencies"]["wood"].dump());
        EXPECT_EQ(column(row, "gems"), s["currencies"]["gems"].dump());
        EXPECT_EQ(column(row, "location"), s["location"].get<std::string>());
        for (const auto& t : s["targets"])
            if (t["type"] == "Tree") {
                EXPECT_EQ(column(row, "tree_level"), t["level"].dump());
                break;
            }
        EXPECT_EQ(column(row, "attack"), s["characteristics"]["Attack"].dump());
        auto sum = [](const nlohmann::json& points) {
            int total = 0;
            for (const auto& [name, n] : points.items()) total += n.get<int>();
            return std::to_string(total);
        };
        EXPECT_EQ(column(row, "main_stat_points"), sum(s["mainStats"]["stats"]));
        EXPECT_EQ(column(row, "skill_points"), sum(s["skills"]["statPoints"]));
        // A fresh process each session: the notice counter is this session's.
        EXPECT_EQ(column(row, "full_bag_notices"), s["notifications"]["inventoryFull"].dump());
        if (rows == 1) {
            EXPECT_EQ(column(row, "rank_ups"), s["mainStats"]["upgradesCount"].dump());
        }
        const char* const held[] = {"amber_resin", "swift_feather", "moonstone"};
        const char* const owed[] = {"rank_up_resin", "rank_up_feather", "rank_up_moonstone"};
        for (std::size_t r = 0; r < 3; ++r) {
            EXPECT_EQ(column(row, held[r]), s["bag"]["resources"][r].dump()) << r;
            EXPECT_EQ(column(row, owed[r]), std::to_string(s["mainStats"]["resourceRequire"][r].get<int>() -
                                                           s["mainStats"]["resourceInvested"][r].get<int>()))
                << r;
        }
        const int itemAttack = std::stoi(column(row, "item_attack"));
        EXPECT_GE(itemAttack, s["equipment"]["itemBonusStats"].value("Attack", 0)) << line;
        EXPECT_LE(itemAttack, s["characteristics"]["Attack"].get<int>()) << line;
        std::array<int, 6> tiers{};
        auto count = [&](const nlohmann::json& item) {
            if (item.is_object()) ++tiers.at(item["tier"].get<std::size_t>());
        };
        for (const auto& i : s["bag"]["items"]) count(i);
        for (const auto& [type, i] : s["equipment"]["slots"].items()) count(i);
        for (const auto& i : s["destruction"]["items"]) count(i);
        for (int t = 0; t < 6; ++t)
            EXPECT_EQ(column(row, ("items_t" + std::to_string(t + 1)).c_str()), std::to_string(tiers[t])) << t;
        // The hero did play: trees fell, and each took a few taps.
        EXPECT_GT(std::stoi(column(row, "trees_felled")), 5) << line;
        EXPECT_GT(std::stod(column(row, "taps_per_tree")), 1.0) << line;
        // The second session began with the welcome back, energy regained and dismissed.
        if (rows == 2) {
            EXPECT_GT(std::stoi(column(row, "energy_regained")), 0) << line;
        }
        EXPECT_FALSE(game.welcomeBack->shown());
    });
    EXPECT_EQ(rows, 2);
}

// The newcomer taps three times a second whatever the axe does: more taps than swings, each held
// tap swinging when the cooldown ends. Its first level pays the first gem, and the timeline
// has a line every ten seconds of play.
TEST_F(Simulated, TheNewcomerTapsThroughTheCooldownAndItsTimelineFollowsThePlay) {
    SimulationOptions o;
    o.days = 1;
    o.sessionsPerDay = 1;
    o.sessionMinutes = 3;
    o.strategy = FindStrategy("newcomer");
    ASSERT_NE(o.strategy, nullptr);
    Simulation sim(test::ShippedScene(), resources, o);
    int swings = 0;
    std::vector<std::string> row;
    sim.Run({}, [&](const Game& game, const std::string& line) {
        swings = game.run->player->swings;
        row = Split(line);
    });
    const auto header = Split(Simulation::CsvHeader());
    auto column = [&](const char* name) {
        return row.at(static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin()));
    };
    const int taps = std::stoi(column("taps"));
    EXPECT_GT(taps, swings);
    EXPECT_GT(swings, 0);
    const double firstGem = std::stod(column("first_gem"));
    EXPECT_GE(firstGem, 0);
    EXPECT_LT(firstGem, 60);
    EXPECT_GE(std::stoi(column("gems_earned")), 1);

    const std::string timeline = sim.Timeline();
    std::stringstream lines(timeline);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "session,minute,played_minutes,level,wood,gems,gems_earned,energy,trees_per_minute,waiting");
    int n = 0;
    std::string last;
    while (std::getline(lines, line)) ++n, last = line;
    EXPECT_EQ(n, 18);  // three minutes, every ten seconds
    const auto end = Split(last);
    EXPECT_EQ(end.at(1), "3.00");
    EXPECT_EQ(end.at(3), column("level"));
    EXPECT_EQ(end.at(7), column("energy"));
}

}  // namespace
// The greedy player's two choices that make the week's choices matter: it travels, road by road,
// to the one whose trees drop the material its rank-up waits for and stays there, and it wears
// what adds the most Attack, not whatever has the higher tier.
TEST(GreedyPlayer, GoesWhereTheMissingMaterialDropsAndWearsTheMostAttack) {
    test::GameRig rig{test::TreesOnlyScene()};
    Game& game = *rig.game;
    game.Start();
    MainStats& stats = game.character.mainStats;
    stats.ResourceRequire = {0, 0, 30};  // Moonstone alone is missing; only the dark wood drops it
    stats.ResourceInvested = {};
    game.character.currencies[0] = 40;
    ScriptedPlayer greedy(*FindStrategy("greedy"), 5);
    greedy.StartSession(game);
    greedy.Play(game, 20);
    EXPECT_EQ(game.run->spawner->location, Location::Dark);
    EXPECT_EQ(greedy.locationSwitches, 2);
    greedy.Play(game, 20);
    EXPECT_EQ(greedy.locationSwitches, 2) << "left the road that drops what is missing";

    // Nothing is missing: trees that fall easily keep it where it is.
    stats.ResourceRequire = {0, 0, 0};
    greedy.StartSession(game);
    greedy.Play(game, 20);
    EXPECT_EQ(greedy.locationSwitches, 0);

    using B = Item::StatBonus;
    auto axe = [&](int tier, Characteristic stat, int value) {
        return std::make_shared<Item>(game.dataItems, tier, Item::Type::Weapon, std::vector<B>{B{stat, value}});
    };
    const ItemPtr sharp = axe(0, Characteristic::Attack, 40);
    game.inventory.AddItem(axe(2, Characteristic::Intellect, 60), false);
    game.inventory.AddItem(sharp, false);
    game.inventory.AddItem(axe(1, Characteristic::Strength, 100), false);  // 25 Attack
    greedy.Play(game, 2);
    EXPECT_EQ(game.equipment.equipment[static_cast<std::size_t>(Item::Type::Weapon)].get(), sharp.get());
}

}  // namespace fw
