#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <thread>

#include "support/Subprocess.h"
#include "support/VirtualDisplay.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

using test::OnPath;
using test::VirtualDisplay;

// In the real window a player fells the first tree, meets the chest behind it, opens one with a
// real click and closes the window with another; the hero runs on.
TEST(EncounterWindow, ARealClickOpensAChestAndAnotherClosesItsWindow) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    VirtualDisplay display;
    if (display.name.empty()) GTEST_SKIP() << "no X server could start here";
    const fs::path save = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output" / "encounter-window.db";
    fs::create_directories(save.parent_path());
    fs::remove(save);
    // Seed 3 puts a chest second on the road.
    test::Subprocess game({FELLWOOD_BINARY, "--automation", "--mute", "--seed", "3", "--save", save.string()},
                          {"DISPLAY=" + display.name, "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software",
                           "SDL_FRAMEBUFFER_ACCELERATION=0"});
    auto ask = [&](const std::string& c) {
        game.Write(c + "\n");
        return game.ReadLine().value_or("<no answer>");
    };
    auto shown = [&](const char* path) {
        const auto state = nlohmann::json::parse(ask("state"));
        for (const auto& w : state["windows"])
            if (w["path"] == path) return true;
        return false;
    };
    ASSERT_EQ(ask("advance 4"), "ok") << game.ReadAllErrors();
    auto first = nlohmann::json::parse(ask("state"));
    ASSERT_EQ(first["targets"][1]["type"], "Chest");
    for (int i = 0; i < 200 && !shown("Canvas/ChestWindow"); ++i) {
        ask("click Canvas/HUD/AttackButton");
        ask("advance 0.4");
    }
    ASSERT_TRUE(shown("Canvas/ChestWindow"));

    // The window is three quarters of the canvas: the middle chest's open button at (360, 820) of
    // the canvas is at (270, 615), the close cross at (650, 390) is at (487, 292).
    const std::string env = "DISPLAY=" + display.name + " ";
    const std::string window = "\"$(" + env + "xdotool search --name '^Fellwood$' | head -n 1)\"";
    ASSERT_EQ(test::Shell(env + "xdotool search --sync --name '^Fellwood$' >/dev/null"), 0);
    ASSERT_EQ(test::Shell(env + "xdotool mousemove --window " + window + " 270 615 click 1"), 0);
    int opened = 0;
    for (int i = 0; i < 100 && opened == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        opened = nlohmann::json::parse(ask("state"))["encounters"]["chest"]["tryCount"].get<int>();
    }
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(test::Shell(env + "xdotool mousemove --window " + window + " 487 292 click 1"), 0);
    bool open = true;
    for (int i = 0; i < 100 && open; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        open = shown("Canvas/ChestWindow");
    }
    EXPECT_FALSE(open);
    ask("advance 0.2");
    EXPECT_TRUE(nlohmann::json::parse(ask("state"))["player"]["running"].get<bool>());
    EXPECT_EQ(ask("quit"), "ok");
    EXPECT_EQ(game.Wait(), 0) << game.ReadAllErrors();
}

}  // namespace
}  // namespace fw
