/*
 * Plays one long headless game in which a scripted player has to meet six kinds of encounter
 * window. Each step reads the state afresh and picks one thing from it: close a video, swing the
 * axe, or use the encounter window that is open, buying energy first when it runs low. After an
 * encounter the window must be gone and the hero on the move or at the next target. A short route
 * of windows and location keys moves the player on to other locations, so that the remaining
 * encounters can come up.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>

#include "support/Subprocess.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// Seed and clock are fixed, so the road is the same on every run; --dev turns on the developer
// keys that the test uses for gems, items and locations.
struct Player {
    explicit Player(const fs::path& save)
        : process({FELLWOOD_BINARY, "--headless", "--dev", "--save", save.string(), "--seed", "11", "--clock",
                   "1700000000"},
                  {"SDL_AUDIODRIVER=dummy"}) {}
    std::string Ask(const std::string& command) {
        process.Write(command + "\n");
        return process.ReadLine().value_or("<no answer>");
    }
    // The ASSERT returns from Do only, so a refused command is recorded as a failure while the
    // test goes on with its next line.
    void Do(const std::string& command) { ASSERT_EQ(Ask(command), "ok") << command; }
    // Clicks when the button is there; a refusal is no failure (an offer may already be gone).
    bool Try(const std::string& path) { return Ask("click " + path) == "ok"; }
    nlohmann::json State() { return nlohmann::json::parse(Ask("state")); }
    test::Subprocess process;
};

// Gives the path of the first shown window that belongs to an encounter, or an empty string.
// Others, such as the HUD and the energy window, are passed over, so they do not count as a
// meeting.
std::string ShownEncounterWindow(const nlohmann::json& state) {
    static const std::set<std::string> kWindows{"Canvas/ChestWindow",      "Canvas/FortuneWindow",
                                                "Canvas/MidasWindow",      "Canvas/ShopWindow",
                                                "Canvas/BlacksmithWindow", "Canvas/EnchanterWindow"};
    for (const auto& w : state["windows"])
        if (kWindows.count(w["path"].get<std::string>())) return w["path"];
    return "";
}

// A player taps through the road with the developer keys for gems, wood and the locations, uses
// every encounter that comes, leaves it, and checks that the hero runs on each time.
TEST(EncountersOnTheRoad, EachEncounterIsMetUsedAndLeftAndTheHeroRunsOn) {
    fs::path dir = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output";
    fs::create_directories(dir);
    fs::remove(dir / "road.db");
    Player p(dir / "road.db");
    p.Do("advance 3");
    std::map<std::string, int> met;
    // The windows to wait for, in this order, each with the key to press once it has been left.
    // Keys 6 and 7 change the location; an empty key presses nothing.
    const std::vector<std::pair<std::string, std::string>> route{
        {"Canvas/BlacksmithWindow", "6"}, {"Canvas/EnchanterWindow", "7"}, {"Canvas/ShopWindow", ""}};
    std::size_t leg = 0;
    // Ends as soon as six different windows have been met. The step limit stops a road that does
    // not bring them all, and the check after the loop then names the missing ones.
    for (int step = 0; step < 4000 && met.size() < 6; ++step) {
        nlohmann::json s = p.State();
        if (s["ads"]["videoShown"].get<bool>()) {
            p.Do("advance 6");  // the video's countdown runs out and it closes with the reward
            p.Try("Canvas/AdVideo/Close");
            continue;
        }
        // Energy is bought before it is gone, because a hero without any stops running and would
        // meet nothing more. The gems from the key pay for it.
        if (s["currencies"]["energy"].get<int>() < 3) {
            p.Do("key 3");  // ten gems
            p.Do("advance 0.1");
            p.Do("click Canvas/HUD/CurrencyBar/Energy/Open");
            p.Do("click Canvas/EnergyWindow/Board/BuyGems");
            p.Do("click Canvas/EnergyWindow/Board/Close");
        }
        const std::string w = ShownEncounterWindow(s);
        if (w.empty()) {
            // When the tap is refused, escape is sent instead to close what may be in the way, and
            // the next step looks at the state again.
            if (!p.Try("Canvas/HUD/AttackButton")) p.Do("key escape");
            p.Do("advance 0.4");
            continue;
        }
        ++met[w];
        const int passedBefore = s["hero"]["killedTrees"].get<int>();
        (void)passedBefore;
        // Button paths are built from the window that is open, for example
        // "Canvas/ChestWindow/Board/" and then "Open1".
        const std::string b = w + "/Board/";
        if (w == "Canvas/ChestWindow") {
            p.Do("click " + b + "Open1");
            p.Do("key 3");
            p.Do("advance 0.1");
            p.Do("click " + b + "Open0");  // a gem
            p.Do("click " + b + "Close");
        } else if (w == "Canvas/FortuneWindow") {
            p.Do("click " + b + "RotateFree");
            p.Do("advance 0.5");
            EXPECT_EQ(p.Ask("click " + b + "Close"), "ok");  // ignored while it spins
            EXPECT_TRUE(p.State()["encounters"]["fortune"]["rotating"].get<bool>());
            // Twelve seconds are enough for the wheel to stop. Only then is there a winner to read
            // and does Close take the window away.
            p.Do("advance 12");
            EXPECT_GE(p.State()["encounters"]["fortune"]["lastWinner"].get<int>(), 0);
            p.Do("click " + b + "Close");
        } else if (w == "Canvas/MidasWindow") {
            // The wood comes from the state read at the start of this step, before the free use,
            // so the later count must be higher.
            const int wood = s["currencies"]["wood"].get<int>();
            p.Do("click " + b + "Free");
            EXPECT_GT(p.State()["currencies"]["wood"].get<int>(), wood);
            p.Do("click " + b + "Close");
        } else if (w == "Canvas/BlacksmithWindow") {
            for (int i = 0; i < 3; ++i) p.Do("key space");  // three items for the bag (developer key)
            p.Do("advance 0.1");
            // The answer is not checked here; the next line checks the effect, that exactly one
            // item lies ready to merge. Skip must then empty that list.
            p.Try(b + "BagArea/Bag0");
            EXPECT_EQ(p.State()["encounters"]["blacksmith"]["itemsToMerge"].size(), 1u);
            p.Do("click " + b + "Skip");
            EXPECT_EQ(p.State()["encounters"]["blacksmith"]["itemsToMerge"].size(), 0u);
            EXPECT_NE(p.Ask("click " + b + "Close"), "ok") << "the skip took the window away";
        } else if (w == "Canvas/EnchanterWindow") {
            // Five presses give fifty gems, so the refusal below comes from the missing dust and
            // not from the price in gems.
            for (int i = 0; i < 5; ++i) p.Do("key 3");
            p.Do("key space");
            p.Do("advance 0.1");
            p.Try(b + "BagArea/Bag0");
            p.Do("click " + b + "EnchantGem");  // no Rune Dust yet: refused, nothing taken
            p.Do("click " + b + "Skip");
            EXPECT_NE(p.Ask("click " + b + "Close"), "ok") << "the skip took the window away";
        } else if (w == "Canvas/ShopWindow") {
            p.Do("key 3");
            p.Do("advance 0.1");
            // Read after the key and right before the swap, so the difference is the swap's alone:
            // exactly 22000 wood.
            const int wood = p.State()["currencies"]["wood"].get<int>();
            p.Do("click " + b + "Swap");
            EXPECT_EQ(p.State()["currencies"]["wood"].get<int>(), wood + 22000);
            p.Do("click " + b + "Skip");
            EXPECT_NE(p.Ask("click " + b + "Swap"), "ok") << "nothing is sold after the pass";
        }
        p.Do("advance 0.2");
        nlohmann::json after = p.State();
        EXPECT_EQ(ShownEncounterWindow(after), "") << w;
        // Both are accepted, since in 0.2 seconds the hero may already have reached a target that
        // stood close by.
        EXPECT_TRUE(after["player"]["running"].get<bool>() || after["player"]["targetAchieved"].get<bool>())
            << "the hero runs on after " << w;
        // Only the window the route waits for moves it on. A shop met while leg is 0 changes
        // nothing; the blacksmith then presses 6, and after that the enchanter presses 7.
        if (leg < route.size() && w == route[leg].first) {
            if (!route[leg].second.empty()) p.Do("key " + route[leg].second);
            ++leg;
        }
    }
    // Asking the map for a window that was not met adds it with the count 0, so the check fails
    // with that window's name.
    for (const char* w : {"Canvas/ChestWindow", "Canvas/FortuneWindow", "Canvas/MidasWindow",
                          "Canvas/ShopWindow", "Canvas/BlacksmithWindow", "Canvas/EnchanterWindow"})
        EXPECT_GE(met[w], 1) << w << " never met";
    EXPECT_EQ(p.Ask("quit"), "ok");
}

}  // namespace
}  // namespace fw
