#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "support/Subprocess.h"
#include "support/VirtualDisplay.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

using test::OnPath;
using test::VirtualDisplay;

// The game in a real window beside automation, drawn by SDL's software renderer straight into the
// X11 window: the system's GL driver keeps allocations of its own for good, so it stays out of
// the way of leak detection, which stays on for ours.
struct WindowGame {
    WindowGame(const VirtualDisplay& display, const std::string& saveName)
        : save(fs::path(FELLWOOD_OUTPUT_DIR) / "test-output" / saveName),
          process(
              [&] {
                  fs::create_directories(save.parent_path());
                  fs::remove(save);
                  // The window's remembered place from an earlier run would move what is clicked.
                  fs::remove(save.parent_path() / (save.stem().string() + "-window.json"));
                  return std::vector<std::string>{FELLWOOD_BINARY, "--automation", "--mute", "--seed", "3", "--save",
                                                  save.string()};
              }(),
              {"DISPLAY=" + display.name, "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software",
               "SDL_FRAMEBUFFER_ACCELERATION=0"}) {}
    std::string Ask(const std::string& command) {
        process.Write(command + "\n");
        return process.ReadLine().value_or("<no answer>");
    }
    fs::path save;
    test::Subprocess process;
};

// Asks `askState` for the state until the swings counted reach `wanted` (real input takes a moment to
// come through the X server); the count seen last.
int WaitForSwings(const std::function<std::string()>& askState, int wanted) {
    int swings = -1;
    for (int i = 0; i < 100 && swings != wanted; ++i) {
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto state = nlohmann::json::parse(askState(), nullptr, false);
        if (!state.is_discarded()) swings = state.value("/player/swings"_json_pointer, -1);
    }
    return swings;
}

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
        display = std::make_unique<VirtualDisplay>();
        if (display->name.empty()) GTEST_SKIP() << "no X server could start here";
    }
    std::unique_ptr<VirtualDisplay> display;
};

// The real window clicked with a real pointer event.
TEST_F(Window, ARealClickOnTheAttackButtonAndTheSpaceKeySwingTheAxe) {
    WindowGame game(*display, "window.db");
    ASSERT_EQ(game.Ask("advance 4"), "ok") << game.process.ReadAllErrors();  // reach the first tree
    auto before = nlohmann::json::parse(game.Ask("state"));
    ASSERT_TRUE(before["player"]["targetAchieved"].get<bool>());
    ASSERT_EQ(before["player"]["swings"], 0);

    // The window is 540x960 (three quarters of the canvas): the attack button at (360, 1120) of
    // the canvas is at (270, 840) in the window.
    std::string env = "DISPLAY=" + display->name + " ";
    ASSERT_EQ(test::Shell(env + "xdotool search --sync --name '^Fellwood$' >/dev/null"), 0);
    ASSERT_EQ(test::Shell(env + "xdotool mousemove --window \"$(" + env +
                          "xdotool search --name '^Fellwood$' | head -n 1)\" 270 840 click 1"),
              0);

    auto askState = [&] { return game.Ask("state"); };
    EXPECT_EQ(WaitForSwings(askState, 1), 1);

    // Space on the keyboard swings as the button does, once the cooldown is over. Without a
    // window manager the keyboard goes to the window under the pointer.
    ASSERT_EQ(game.Ask("advance 1"), "ok");
    ASSERT_EQ(test::Shell(env + "xdotool key space"), 0);
    EXPECT_EQ(WaitForSwings(askState, 2), 2);

    // The bag button at (96, 1184) of the canvas opens the inventory; Escape closes it again.
    auto inventoryShown = [&](bool wanted) {
        for (int i = 0; i < 100; ++i) {
            if (nlohmann::json::parse(game.Ask("state"))["inventoryWindow"]["shown"].get<bool>() == wanted) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    };
    ASSERT_EQ(test::Shell(env + "xdotool mousemove --window \"$(" + env +
                          "xdotool search --name '^Fellwood$' | head -n 1)\" 72 888 click 1"),
              0);
    EXPECT_TRUE(inventoryShown(true));
    ASSERT_EQ(test::Shell(env + "xdotool key Escape"), 0);
    EXPECT_TRUE(inventoryShown(false));

    // The gear at (652, 410) of the canvas opens the settings; Escape closes them again.
    auto settingsShown = [&] { return nlohmann::json::parse(game.Ask("state"))["settings"]["shown"].get<bool>(); };
    ASSERT_EQ(test::Shell(env + "xdotool mousemove --window \"$(" + env +
                          "xdotool search --name '^Fellwood$' | head -n 1)\" 489 308 click 1"),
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
    EXPECT_EQ(game.Ask("quit"), "ok");
    EXPECT_EQ(game.process.Wait(), 0) << game.process.ReadAllErrors();
}

// Geometry of the game's window as xdotool reports it: "X Y WIDTH HEIGHT".
std::string Geometry(const std::string& env) {
    const fs::path out = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output" / "geometry.txt";
    test::Shell(env + "xdotool getwindowgeometry --shell \"$(" + env + "xdotool search --name '^Fellwood$' | head -n 1)\" >" +
                out.string());
    std::ifstream in(out);
    std::map<std::string, std::string> v;
    for (std::string line; std::getline(in, line);)
        if (auto eq = line.find('='); eq != std::string::npos) v[line.substr(0, eq)] = line.substr(eq + 1);
    return v["X"] + " " + v["Y"] + " " + v["WIDTH"] + " " + v["HEIGHT"];
}

// The first window fits the screen (800x1100 here: three quarters of the canvas, centred), wears
// the game's icon, goes full screen on F11, and the next start puts it back where it was left.
TEST_F(Window, TheWindowOpensToFitTheScreenGoesFullScreenAndComesBackWhereItWasLeft) {
    const std::string env = "DISPLAY=" + display->name + " ";
    const std::string window = "\"$(" + env + "xdotool search --name '^Fellwood$' | head -n 1)\"";
    fs::path placement;
    {
        WindowGame game(*display, "placement.db");
        placement = game.save.parent_path() / "placement-window.json";
        ASSERT_EQ(game.Ask("advance 4"), "ok") << game.process.ReadAllErrors();
        ASSERT_EQ(test::Shell(env + "xdotool search --sync --name '^Fellwood$' >/dev/null"), 0);
        EXPECT_EQ(Geometry(env), "130 70 540 960");
        if (OnPath("xprop")) {
            const fs::path icon = game.save.parent_path() / "icon.txt";
            test::Shell(env + "xprop -id " + window + " _NET_WM_ICON >" + icon.string());
            std::ifstream in(icon);
            std::string first;
            std::getline(in, first);
            EXPECT_NE(first.find("Icon (220 x 220)"), std::string::npos) << first;  // the attack button's art
        }
        // Moved and sized by the player, then full screen. The Space after F11 swings the axe
        // once it has come through, so F11 has been handled when the swing shows.
        ASSERT_EQ(test::Shell(env + "xdotool windowmove " + window + " 40 50 windowsize " + window + " 450 800"), 0);
        ASSERT_EQ(test::Shell(env + "xdotool mousemove --window " + window + " 200 200 key F11 key space"), 0);
        EXPECT_EQ(WaitForSwings([&] { return game.Ask("state"); }, 1), 1);
        EXPECT_EQ(game.Ask("quit"), "ok");
        EXPECT_EQ(game.process.Wait(), 0) << game.process.ReadAllErrors();
    }
    std::ifstream in(placement);
    const auto saved = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << placement;
    EXPECT_EQ(saved, nlohmann::json::parse(R"({"x": 40, "y": 50, "width": 450, "height": 800, "fullScreen": true})"));

    // The next start: the place and size out of full screen, and full screen again; F11 leaves it.
    test::Subprocess again({FELLWOOD_BINARY, "--automation", "--mute", "--seed", "3", "--save",
                            (placement.parent_path() / "placement.db").string()},
                           {"DISPLAY=" + display->name, "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software",
                            "SDL_FRAMEBUFFER_ACCELERATION=0"});
    again.Write("advance 4\n");
    ASSERT_EQ(again.ReadLine().value_or(""), "ok");
    ASSERT_EQ(test::Shell(env + "xdotool search --sync --name '^Fellwood$' >/dev/null"), 0);
    EXPECT_EQ(Geometry(env), "40 50 450 800");
    ASSERT_EQ(test::Shell(env + "xdotool mousemove --window " + window + " 200 200 key F11 key space"), 0);
    EXPECT_EQ(WaitForSwings(
                  [&] {
                      again.Write("state\n");
                      return again.ReadLine().value_or("");
                  },
                  1),
              1);
    again.Write("quit\n");
    EXPECT_EQ(again.ReadLine().value_or(""), "ok");
    EXPECT_EQ(again.Wait(), 0) << again.ReadAllErrors();
    std::ifstream back(placement);
    EXPECT_EQ(nlohmann::json::parse(back, nullptr, false),
              nlohmann::json::parse(R"({"x": 40, "y": 50, "width": 450, "height": 800, "fullScreen": false})"));
}

// A window closed beside a save in a write-protected folder leaves the folder as it was, its
// placement file included, even when the game runs as root (who could write there).
TEST_F(Window, AWriteProtectedFolderGetsNoPlacementFile) {
    const fs::path folder = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output" / "protected-window";
    if (fs::exists(folder)) fs::permissions(folder, fs::perms::owner_all);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path save = folder / "save.db";
    const std::vector<std::string> env{"DISPLAY=" + display->name, "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software",
                                       "SDL_FRAMEBUFFER_ACCELERATION=0"};
    auto play = [&] {
        test::Subprocess game({FELLWOOD_BINARY, "--automation", "--mute", "--seed", "3", "--save", save.string()}, env);
        game.Write("advance 2\nquit\n");
        EXPECT_EQ(game.ReadLine().value_or(""), "ok");
        EXPECT_EQ(game.ReadLine().value_or(""), "ok");
        EXPECT_EQ(game.Wait(), 0) << game.ReadAllErrors();
    };
    play();
    ASSERT_TRUE(fs::exists(folder / "save-window.json")) << "a writable folder keeps the placement";
    fs::remove(folder / "save-window.json");
    fs::remove(folder / "save.db.backup");
    auto listing = [&] {
        std::map<std::string, std::uintmax_t> files;
        for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = fs::file_size(e.path());
        return files;
    };
    const auto before = listing();
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    play();
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(listing(), before);
    fs::remove_all(folder);
}

// Exactly one answer a command, as headless: none for what comes after quit, none for the end
// of input.
TEST_F(Window, EachCommandGetsOneAnswerAndNothingRunsAfterQuit) {
    const fs::path shot = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output" / "after-quit.png";
    fs::remove(shot);
    {
        WindowGame game(*display, "window-quit.db");
        game.process.Write("clock +0\nbogus\nstate\nquit\nscreenshot " + shot.string() + "\nstate\n");
        EXPECT_EQ(game.process.ReadLine().value_or(""), "ok");
        EXPECT_EQ(game.process.ReadLine().value_or("").rfind("error: unknown command 'bogus'", 0), 0u);
        EXPECT_TRUE(nlohmann::json::parse(game.process.ReadLine().value_or("null")).contains("hero"));
        EXPECT_EQ(game.process.ReadLine().value_or(""), "ok");
        EXPECT_EQ(game.process.ReadLine(std::chrono::seconds(2)), std::nullopt);
        EXPECT_EQ(game.process.Wait(), 0) << game.process.ReadAllErrors();
    }
    EXPECT_FALSE(fs::exists(shot));
    {
        WindowGame game(*display, "window-end.db");
        game.process.Write("clock +0\n");
        game.process.CloseInput();
        EXPECT_EQ(game.process.ReadLine().value_or(""), "ok");
        EXPECT_EQ(game.process.ReadLine(std::chrono::seconds(2)), std::nullopt);
        EXPECT_EQ(game.process.Wait(), 0) << game.process.ReadAllErrors();
    }
}

// A flood of lines is answered line for line while the window goes on with its frames, and a
// signal in the middle of it still ends the game at once.
TEST_F(Window, AFloodOfCommandsNeverStarvesTheWindow) {
    constexpr int kLines = 100'000;
    std::string flood;
    for (int i = 0; i < kLines; ++i) flood += "clock +1\n";
    {
        WindowGame game(*display, "window-flood.db");
        ASSERT_EQ(game.Ask("clock +0"), "ok") << game.process.ReadAllErrors();
        std::thread writer([&] { game.process.Write(flood + "state\n"); });
        int answered = 0;
        for (; answered < kLines; ++answered)
            if (game.process.ReadLine().value_or("") != "ok") break;
        writer.join();
        EXPECT_EQ(answered, kLines);
        // The window kept its frames: game time went on while the lines came in.
        auto state = nlohmann::json::parse(game.process.ReadLine().value_or("{}"));
        EXPECT_GT(state["player"]["x"].get<double>(), -9.0);
        EXPECT_EQ(game.Ask("quit"), "ok");
        EXPECT_EQ(game.process.Wait(), 0) << game.process.ReadAllErrors();
    }
    for (int signal : {SIGTERM, SIGHUP}) {
        WindowGame game(*display, "window-flood-signal.db");
        ASSERT_EQ(game.Ask("clock +0"), "ok") << game.process.ReadAllErrors();
        std::thread writer([&] { game.process.Write(flood); });
        for (int i = 0; i < 1000; ++i) game.process.ReadLine();
        const auto sent = std::chrono::steady_clock::now();
        game.process.Signal(signal);
        const int code = game.process.Wait(std::chrono::seconds(5));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
        game.process.CloseInput();
        writer.join();
        EXPECT_EQ(code, 0) << strsignal(signal) << ": " << game.process.ReadAllErrors();
        EXPECT_LT(seconds, 1.0) << strsignal(signal);
    }
}

}  // namespace
}  // namespace fw
