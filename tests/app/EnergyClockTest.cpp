#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "support/GameFixture.h"
#include "support/Subprocess.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// The real program, headless, as a script drives it.
struct Session {
    explicit Session(const fs::path& save)
        : process({FELLWOOD_BINARY, "--headless", "--save", save.string(), "--seed", "7", "--clock",
                   "1700000000", "--data", test::TreesOnlyDataDir(false)},
                  {"SDL_AUDIODRIVER=dummy", "TZ=UTC"}) {}
    // Sends every command at once and checks each answered "ok".
    void Run(const std::vector<std::string>& commands) {
        std::string text;
        for (const auto& c : commands) text += c + "\n";
        process.Write(text);
        for (const auto& c : commands) ASSERT_EQ(process.ReadLine().value_or("<no answer>"), "ok") << c;
    }
    nlohmann::json State() {
        process.Write("state\n");
        return nlohmann::json::parse(process.ReadLine().value_or("null"));
    }
    test::Subprocess process;
};

fs::path Scratch(const std::string& name) {
    fs::path dir = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output";
    fs::create_directories(dir);
    fs::remove(dir / name);
    return dir / name;
}

int Energy(const nlohmann::json& s) {
    return s["currencies"]["energy"].get<int>();
}
double X(const nlohmann::json& s) {
    return s["player"]["x"].get<double>();
}
// A label of a shown window, or "<not shown>".
std::string Label(const nlohmann::json& s, const std::string& window, const std::string& path) {
    for (const auto& w : s["windows"])
        if (w["path"] == window) return w["labels"].value(path, "<no label>");
    return "<not shown>";
}
std::string Countdown(const nlohmann::json& s) {
    for (const auto& w : s["windows"])
        if (w["path"] == "Canvas/HUD")
            return w["labels"].value("Canvas/HUD/CurrencyBar/Energy/TimeToEnergy", "");
    return "<no HUD>";
}

// A player taps until the energy is gone; the hero then waits, and the clock alone brings it back.
TEST(EnergyClock, EnergyRunsOutComesBackWithTimeAndTheHeroRunsOn) {
    Session game(Scratch("energy-clock.db"));
    game.Run({"advance 4"});
    std::vector<std::string> taps;
    for (int i = 0; i < 20; ++i) {
        taps.push_back("click Canvas/HUD/AttackButton");
        taps.push_back("advance 0.4");
    }
    nlohmann::json state = game.State();
    for (int round = 0; round < 200 && Energy(state) > 0; ++round) {
        game.Run(taps);
        state = game.State();
    }
    ASSERT_EQ(Energy(state), 0) << "energy never ran out";
    // The last point paid for the tree ahead; fell it, and the hero has nothing to run on with.
    // One tap at a time: the window that opens at the wall takes the taps after it.
    const int felled = state["hero"]["killedTrees"].get<int>();
    for (int round = 0; round < 400 && state["hero"]["killedTrees"].get<int>() == felled; ++round) {
        game.Run({"click Canvas/HUD/AttackButton", "advance 0.4"});
        state = game.State();
    }
    game.Run({"advance 3"});
    nlohmann::json waiting = game.State();
    // The first wall explains itself: the energy window opened by itself, with the next point,
    // the moment the bar is full again (seconds to the next point, then 300 a point) and the way
    // to the upgrades and the crafts.
    const std::string energyWindow = "Canvas/EnergyWindow";
    const int next = waiting["time"]["secondsToNextEnergy"].get<int>();
    char nextPoint[32];
    std::snprintf(nextPoint, sizeof nextPoint, "Next energy in %d:%02d", next / 60, next % 60);
    EXPECT_EQ(Label(waiting, energyWindow, energyWindow + "/Board/NextPoint"), nextPoint);
    const long long full = waiting["time"]["deviceClock"].get<long long>() + next +
                           300LL * (waiting["hero"]["level"].get<int>() + 40 - 1);
    char clock[16];
    std::snprintf(clock, sizeof clock, "Full at %02lld:%02lld", full / 3600 % 24, full / 60 % 60);
    EXPECT_EQ(Label(waiting, energyWindow, energyWindow + "/Board/FullAt"), clock);
    game.Run({"click Canvas/EnergyWindow/Board/Crafts"});
    state = game.State();
    EXPECT_EQ(state["inventoryWindow"]["page"], "alchemy");
    EXPECT_EQ(Label(state, energyWindow, energyWindow + "/Board/NextPoint"), "<not shown>");
    game.Run({"click Canvas/Inventory/LeftSide/BagBoard/Close"});
    ASSERT_GT(waiting["hero"]["killedTrees"].get<int>(), felled);
    EXPECT_EQ(Energy(waiting), 0);
    EXPECT_FALSE(waiting["player"]["running"].get<bool>());
    game.Run({"advance 20"});
    EXPECT_EQ(X(game.State()), X(waiting)) << "the hero must wait for energy";

    // The countdown reaches 0:0, and the point comes with the next second; the hero sets off at once.
    state = game.State();
    const int left = state["time"]["secondsToNextEnergy"].get<int>();
    ASSERT_GE(left, 0);
    ASSERT_LE(left, 300);
    if (left > 0) game.Run({"clock +" + std::to_string(left), "advance " + std::to_string(left)});
    state = game.State();
    EXPECT_EQ(Energy(state), 0);
    EXPECT_EQ(state["time"]["secondsToNextEnergy"], 0);
    EXPECT_EQ(Countdown(state), "0:00");
    EXPECT_EQ(X(state), X(waiting));
    game.Run({"clock +1", "advance 1"});
    state = game.State();
    EXPECT_EQ(state["time"]["secondsToNextEnergy"], 299);
    EXPECT_TRUE(state["player"]["running"].get<bool>() || state["player"]["targetAchieved"].get<bool>());
    EXPECT_GT(X(state), X(waiting));

    // It reaches the next tree with that point, and five minutes later the next point is there.
    game.Run({"clock +300", "advance 300"});
    state = game.State();
    EXPECT_EQ(state["time"]["deviceClock"], 1'700'000'000LL + left + 1 + 300);
    EXPECT_EQ(Energy(state), 1);
    EXPECT_TRUE(state["player"]["targetAchieved"].get<bool>());
    // Later walls keep to the resting hint: fell this tree, and the hero rests with no window.
    for (int round = 0; round < 400 && !state["player"]["waitingForEnergy"].get<bool>(); ++round) {
        game.Run({"click Canvas/HUD/AttackButton", "advance 0.4"});
        state = game.State();
    }
    ASSERT_TRUE(state["player"]["waitingForEnergy"].get<bool>());
    EXPECT_EQ(Label(state, energyWindow, energyWindow + "/Board/NextPoint"), "<not shown>");
    game.process.Write("quit\n");
    EXPECT_EQ(game.process.ReadLine().value_or(""), "ok");
    EXPECT_EQ(game.process.Wait(), 0);
}

}  // namespace
}  // namespace fw
