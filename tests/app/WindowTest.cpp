#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "support/Subprocess.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

bool OnPath(const char* tool) { return test::Shell(std::string("command -v ") + tool + " >/dev/null 2>&1") == 0; }

// The real window under a virtual X server, clicked with a real pointer event.
TEST(Window, ARealClickOnTheAttackButtonAndTheSpaceKeySwingTheAxe) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    // -displayfd lets the server pick a free display and tell us which.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    test::Subprocess xvfb({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x1100x24", "-nolisten", "tcp"});
    close(fds[1]);
    char buf[16] = {};
    ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (n <= 0) GTEST_SKIP() << "no X server could start here";
    std::string display(":");
    display.append(buf, static_cast<std::size_t>(n));
    while (!display.empty() && (display.back() == '\n' || display.back() == ' ')) display.pop_back();

    fs::path save = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output" / "window.db";
    fs::create_directories(save.parent_path());
    fs::remove(save);
    test::Subprocess game({FELLWOOD_BINARY, "--automation", "--mute", "--seed", "3", "--save", save.string()},
                          {"DISPLAY=" + display, "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"});
    auto ask = [&](const std::string& command) {
        game.Write(command + "\n");
        return game.ReadLine().value_or("<no answer>");
    };
    ASSERT_EQ(ask("advance 4"), "ok") << game.ReadAllErrors();  // reach the first tree
    auto before = nlohmann::json::parse(ask("state"));
    ASSERT_TRUE(before["player"]["targetAchieved"].get<bool>());
    ASSERT_EQ(before["player"]["swings"], 0);

    // The window is 540x960 (three quarters of the canvas): the attack button at (360, 1120) of
    // the canvas is at (270, 840) in the window.
    std::string env = "DISPLAY=" + display + " ";
    ASSERT_EQ(test::Shell(env + "xdotool search --sync --name '^Fellwood$' >/dev/null"), 0);
    ASSERT_EQ(test::Shell(env + "xdotool mousemove --window \"$(" + env +
                          "xdotool search --name '^Fellwood$' | head -n 1)\" 270 840 click 1"),
              0);

    int swings = 0;
    for (int i = 0; i < 100 && swings == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        swings = nlohmann::json::parse(ask("state"))["player"]["swings"].get<int>();
    }
    EXPECT_EQ(swings, 1);

    // Space on the keyboard swings as the button does, once the cooldown is over. Without a
    // window manager the keyboard goes to the window under the pointer.
    ASSERT_EQ(ask("advance 1"), "ok");
    ASSERT_EQ(test::Shell(env + "xdotool key space"), 0);
    for (int i = 0; i < 100 && swings == 1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        swings = nlohmann::json::parse(ask("state"))["player"]["swings"].get<int>();
    }
    EXPECT_EQ(swings, 2);

    // The gear at (652, 306) of the canvas opens the settings; Escape closes them again.
    auto settingsShown = [&] { return nlohmann::json::parse(ask("state"))["settings"]["shown"].get<bool>(); };
    ASSERT_EQ(test::Shell(env + "xdotool mousemove --window \"$(" + env +
                          "xdotool search --name '^Fellwood$' | head -n 1)\" 489 230 click 1"),
              0);
    bool shown = false;
    for (int i = 0; i < 100 && !shown; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        shown = settingsShown();
    }
    EXPECT_TRUE(shown);
    ASSERT_EQ(test::Shell(env + "xdotool key Escape"), 0);
    for (int i = 0; i < 100 && shown; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        shown = settingsShown();
    }
    EXPECT_FALSE(shown);
    EXPECT_EQ(ask("quit"), "ok");
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
}  // namespace fw
