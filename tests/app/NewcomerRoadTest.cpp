#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "support/Subprocess.h"

namespace fw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Kind {
    const char* window;  // Canvas/<window>
    const char* key;     // under "encounters" in the state
    const char* target;  // targets[].type
    bool skip;           // keeps a Skip button
};
const Kind kKinds[] = {
    {"ChestWindow", "chest", "Chest", false},           {"FortuneWindow", "fortune", "Fortune", false},
    {"MidasWindow", "midas", "MidasHand", false},       {"ShopWindow", "shop", "Shop", true},
    {"BlacksmithWindow", "blacksmith", "BlackSmith", true}, {"EnchanterWindow", "enchanter", "Enchancer", true},
};
// The three ways out: the red cross; the Skip button (Escape where the window has none); and
// walking on with the inventory open, the encounter waiting until the bag is closed.
const char* const kExits[] = {"cross", "skip", "inventory"};

struct Game {
    explicit Game(const fs::path& save)
        : process({FELLWOOD_BINARY, "--headless", "--dev", "--save", save.string(), "--seed", "5", "--clock",
                   "1700000000", "--language", "en"},
                  {"SDL_AUDIODRIVER=dummy"}) {}
    std::string Ask(const std::string& command) {
        process.Write(command + "\n");
        return process.ReadLine().value_or("<no answer>");
    }
    void Do(const std::string& command) { ASSERT_EQ(Ask(command), "ok") << command; }
    json State() { return json::parse(Ask("state")); }
    void Advance(double seconds) {
        Do("advance " + std::to_string(seconds));
        played += seconds;
    }
    test::Subprocess process;
    double played = 0;
};

const Kind* ShownRoadWindow(const json& s, int& shown) {
    const Kind* found = nullptr;
    shown = 0;
    for (const auto& w : s["windows"])
        for (const Kind& k : kKinds)
            if (w["path"] == std::string("Canvas/") + k.window) {
                found = &k;
                ++shown;
            }
    return found;
}

const Kind* KindOfTarget(const json& s) {
    if (s["targets"].empty()) return nullptr;
    for (const Kind& k : kKinds)
        if (s["targets"][0]["type"] == k.target) return &k;
    return nullptr;
}

// Every item in exactly one place: the bag, worn, queued for destruction or waiting at the
// blacksmith, whose waiting items keep their bag places and no more.
int ItemsEverywhere(const json& s) {
    int worn = 0;
    for (const auto& [type, item] : s["equipment"]["slots"].items()) worn += item.is_null() ? 0 : 1;
    const auto& smith = s["encounters"]["blacksmith"];
    EXPECT_EQ(smith["slotsHeldOutside"].get<int>(), static_cast<int>(smith["itemsToMerge"].size()));
    EXPECT_LE(s["bag"]["itemsCount"].get<int>() + smith["slotsHeldOutside"].get<int>(),
              s["bag"]["slotsMax"].get<int>());
    EXPECT_EQ(s["bag"]["itemsCount"].get<int>(), static_cast<int>(s["bag"]["items"].size()));
    return s["bag"]["itemsCount"].get<int>() + worn + static_cast<int>(s["destruction"]["items"].size()) +
           static_cast<int>(smith["itemsToMerge"].size());
}

// Half an hour of play as a newcomer plays it: every encounter kind is met and left by each way out,
// and after every step at most one road window shows; after every pass the window is gone at once,
// the hero runs on within a second, and no item was made or lost by leaving.
TEST(NewcomerRoad, HalfAnHourMeetsEveryEncounterAndLeavesEachByEveryWayOut) {
    const fs::path dir = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output" / "newcomer";
    fs::create_directories(dir);
    fs::remove(dir / "road.db");
    Game g(dir / "road.db");
    g.Advance(3);
    std::map<std::string, std::set<std::string>> left;  // kind -> ways out taken
    auto done = [&] {
        for (const Kind& k : kKinds)
            if (left[k.key].size() < 3) return false;
        return true;
    };
    bool askedVideo = false;
    int travels = 0;
    for (int step = 0; step < 40000 && (!done() || g.played < 1800); ++step) {
        json s = g.State();
        int shown = 0;
        const Kind* w = ShownRoadWindow(s, shown);
        ASSERT_LE(shown, 1) << "two road windows at step " << step;
        ASSERT_LE(s["encounters"]["roadWindowsShown"].get<int>(), 1);
        ItemsEverywhere(s);

        if (s["ads"]["videoShown"].get<bool>()) {
            if (!askedVideo) {  // once, the early close and its question
                askedVideo = true;
                g.Do("click Canvas/AdVideo/Close");
                EXPECT_TRUE(g.State()["ads"]["videoShown"].get<bool>()) << "the close asks first";
                g.Do("click Canvas/AdVideo/Confirm/Keep");
            }
            g.Advance(6);
            g.Do("click Canvas/AdVideo/Close");
            continue;
        }
        if (s["currencies"]["energy"].get<int>() < 8) {
            g.Do("key 3");  // developer key: wood, energy and gems
            g.Advance(0.05);
            continue;
        }
        const bool bagOpen = s["inventoryWindow"]["shown"].get<bool>();
        if (!w) {
            if (bagOpen) {
                // Walking on with the bag open: the hero reaches the encounter, which waits.
                const Kind* waiting = nullptr;
                for (const Kind& k : kKinds)
                    if (s["encounters"][k.key]["visit"] == "arrived") waiting = &k;
                if (!waiting) {
                    g.Advance(0.25);
                    continue;
                }
                EXPECT_TRUE(s["encounters"]["windowWaiting"].get<bool>());
                EXPECT_FALSE(s["player"]["running"].get<bool>()) << "the hero stands at the " << waiting->key;
                g.Advance(1);
                EXPECT_TRUE(g.State()["inventoryWindow"]["shown"].get<bool>()) << "the road took the bag away";
                g.Do("click Canvas/Inventory/LeftSide/BagBoard/Close");
                g.Advance(1.0 / 60);
                json after = g.State();
                EXPECT_EQ(after["encounters"][waiting->key]["visit"], "open") << waiting->key;
                ShownRoadWindow(after, shown);
                EXPECT_EQ(shown, 1) << "its window opens once the bag is closed";
                left[waiting->key].insert("inventory-wait");
                continue;
            }
            const Kind* next = KindOfTarget(s);
            if (next && !left[next->key].count("inventory") && left[next->key].count("cross") &&
                !s["player"]["targetAchieved"].get<bool>()) {
                g.Do("click Canvas/HUD/BagButton");
                continue;
            }
            if (g.Ask("click Canvas/HUD/AttackButton") != "ok") g.Do("key escape");
            g.Advance(0.4);
            continue;
        }

        // A road window: use it a little, then leave it.
        const std::string b = std::string("Canvas/") + w->window + "/Board/";
        if (w == &kKinds[0]) g.Ask("click " + b + "Open1");
        if (w == &kKinds[1]) {
            g.Ask("click " + b + "RotateFree");
            g.Advance(12);
        }
        if (w == &kKinds[2] && !askedVideo) g.Ask("click " + b + "Ads");
        if (g.State()["ads"]["videoShown"].get<bool>()) continue;
        if (w == &kKinds[4]) {
            g.Do("key space");  // developer key: an item for the bag
            g.Advance(0.05);
            g.Ask("click " + b + "BagArea/Bag0");
        }
        if (w == &kKinds[5]) g.Ask("click " + b + "BagArea/Bag0");
        if (w == &kKinds[3]) g.Ask("click " + b + "Swap");

        std::string way = "cross";
        if (left[w->key].count("inventory-wait") && !left[w->key].count("inventory"))
            way = "inventory";
        else if (left[w->key].count("cross"))
            way = "skip";
        json before = g.State();
        const int items = ItemsEverywhere(before);
        const double x = before["player"]["x"].get<double>();
        if (way == "skip" && w->skip)
            g.Do("click " + b + "Skip");
        else if (way == "skip")
            g.Do("key escape");
        else
            g.Do("click " + b + "Close");
        if (way == "skip" && !w->skip) g.Advance(1.0 / 60);  // a key is read in the next frame
        json after = g.State();
        ShownRoadWindow(after, shown);
        EXPECT_EQ(shown, 0) << w->key << " by " << way << ": the window is gone";
        EXPECT_EQ(after["encounters"][w->key]["visit"], "passed") << w->key << " by " << way;
        EXPECT_EQ(ItemsEverywhere(after), items) << "leaving the " << w->key << " made or lost an item";
        if (std::string(w->key) == "blacksmith") {
            EXPECT_EQ(after["encounters"]["blacksmith"]["itemsToMerge"].size(), 0u);
        }
        bool runs = false;
        for (int t = 0; t < 10 && !runs; ++t) {
            g.Advance(0.1);
            const json now = g.State();
            runs = now["player"]["running"].get<bool>() || now["player"]["x"].get<double>() > x;
        }
        EXPECT_TRUE(runs) << "the hero runs on within a second of leaving the " << w->key << " by " << way;
        if (!left[w->key].count(way))
            g.Do("screenshot " + (dir / (std::string("passed-") + w->key + "-" + way + ".png")).string());
        left[w->key].insert(way);
        left[w->key].erase("inventory-wait");

        // The location's own encounter stands once on a road: travel on to meet the next one.
        if (w->skip) {
            g.Do("click Canvas/HUD/LocationButton");
            g.Do("click Canvas/LocationChange/SmallWindow/Board/Change");
            g.Advance(3);
            ++travels;
        }
    }
    for (const Kind& k : kKinds)
        for (const char* way : kExits) EXPECT_TRUE(left[k.key].count(way)) << k.key << " never left by " << way;
    EXPECT_GE(g.played, 1800);
    RecordProperty("travels", travels);
    EXPECT_EQ(g.Ask("quit"), "ok");
}

}  // namespace
}  // namespace fw
