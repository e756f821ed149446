#include <dlfcn.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/Subprocess.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

bool OnPath(const char* tool) { return test::Shell(std::string("command -v ") + tool + " >/dev/null 2>&1") == 0; }

// Asks the window to close the way a window manager does when the player clicks its close box: a
// WM_DELETE_WINDOW message. Xlib is opened at run time so the tests need no X headers.
bool CloseWindow(const std::string& display, unsigned long window) {
    void* x = dlopen("libX11.so.6", RTLD_NOW);
    if (!x) return false;
    struct Message {  // XClientMessageEvent
        int type;
        unsigned long serial;
        int send_event;
        void* display;
        unsigned long window;
        unsigned long message_type;
        int format;
        long data[5];
    };
    union Event {
        Message message;
        long pad[24];
    };
    auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(x, "XOpenDisplay"));
    auto atom = reinterpret_cast<unsigned long (*)(void*, const char*, int)>(dlsym(x, "XInternAtom"));
    auto send = reinterpret_cast<int (*)(void*, unsigned long, int, long, Event*)>(dlsym(x, "XSendEvent"));
    auto flush = reinterpret_cast<int (*)(void*)>(dlsym(x, "XFlush"));
    auto close = reinterpret_cast<int (*)(void*)>(dlsym(x, "XCloseDisplay"));
    void* d = open ? open(display.c_str()) : nullptr;
    if (!d) return false;
    Event e{};
    e.message.type = 33;  // ClientMessage
    e.message.display = d;
    e.message.window = window;
    e.message.message_type = atom(d, "WM_PROTOCOLS", 0);
    e.message.format = 32;
    e.message.data[0] = static_cast<long>(atom(d, "WM_DELETE_WINDOW", 0));
    e.message.data[1] = 0;  // CurrentTime
    const bool sent = send(d, window, 0, 0, &e) != 0;
    flush(d);
    close(d);
    return sent;
}

struct Xvfb {
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        server = std::make_unique<test::Subprocess>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x1100x24", "-nolisten", "tcp"});
        ::close(fds[1]);
        char buf[16] = {};
        ssize_t n = read(fds[0], buf, sizeof buf - 1);
        ::close(fds[0]);
        if (n <= 0) return;
        display = ":" + std::string(buf, static_cast<std::size_t>(n));
        while (!display.empty() && (display.back() == '\n' || display.back() == ' ')) display.pop_back();
    }
    std::unique_ptr<test::Subprocess> server;
    std::string display;
};

TEST(WindowSave, AGameClosedInItsWindowReopensWhereItWasInTheLanguageChosen) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    Xvfb x;
    if (x.display.empty()) GTEST_SKIP() << "no X server could start here";
    fs::path save = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output" / "window-save.db";
    fs::create_directories(save.parent_path());
    for (const char* suffix : {"", "-wal", "-shm", ".backup"}) fs::remove(save.string() + suffix);
    // SDL's software renderer: the system's GL driver keeps allocations of its own for good, and
    // leak detection stays on for ours.
    const std::vector<std::string> env{"DISPLAY=" + x.display, "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software",
                                       "SDL_FRAMEBUFFER_ACCELERATION=0"};
    auto start = [&](std::vector<std::string> extra) {
        std::vector<std::string> argv{FELLWOOD_BINARY, "--automation", "--mute", "--seed", "3", "--clock", "1700000000",
                                      "--save", save.string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return std::make_unique<test::Subprocess>(argv, env);
    };
    auto ask = [](test::Subprocess& p, const std::string& command) {
        p.Write(command + "\n");
        return p.ReadLine().value_or("<no answer>");
    };

    nlohmann::json before;
    std::chrono::steady_clock::time_point asked;
    std::chrono::steady_clock::duration open{};  // from the state asked for to the game's exit
    {
        auto game = start({"--language", "de", "--dev"});
        ASSERT_EQ(ask(*game, "key 3"), "ok") << game->ReadAllErrors();
        ASSERT_EQ(ask(*game, "advance 4"), "ok");
        for (int i = 0; i < 12; ++i) {
            ask(*game, "click Canvas/HUD/AttackButton");
            ask(*game, "advance 0.8");
        }
        asked = std::chrono::steady_clock::now();
        before = nlohmann::json::parse(ask(*game, "state"));
        ASSERT_EQ(before["language"], "de");
        std::string env0 = "DISPLAY=" + x.display + " ";
        ASSERT_EQ(test::Shell(env0 + "xdotool search --sync --name '^Fellwood$' > " + save.string() + ".window"), 0);
        unsigned long window = 0;
        {
            FILE* f = std::fopen((save.string() + ".window").c_str(), "r");
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(std::fscanf(f, "%lu", &window), 1);
            std::fclose(f);
        }
        ASSERT_TRUE(CloseWindow(x.display, window));
        EXPECT_EQ(game->Wait(), 0) << "closing the window ends the game" << game->ReadAllErrors();
        open = std::chrono::steady_clock::now() - asked;
    }
    auto again = start({});
    auto after = nlohmann::json::parse(ask(*again, "state"));
    EXPECT_EQ(after["language"], "de");
    EXPECT_EQ(after["hero"], before["hero"]);
    EXPECT_EQ(after["currencies"]["wood"], before["currencies"]["wood"]);
    EXPECT_EQ(after["currencies"]["gems"], before["currencies"]["gems"]);
    EXPECT_EQ(after["currencies"]["energy"], before["currencies"]["energy"]);
    // The window's frames keep the one-second clock running in real time between the state asked
    // for and the close (the search for the window takes a moment, longer on a busy machine), so
    // the seconds that really passed may have been counted, and one more for the tick under way;
    // none may be lost.
    const int timerBefore = before["time"]["energyTimer"], timerAfter = after["time"]["energyTimer"];
    const auto passed = std::chrono::ceil<std::chrono::seconds>(open).count();
    EXPECT_GE(timerAfter, timerBefore);
    EXPECT_LE(timerAfter, timerBefore + passed + 1) << passed << " s passed between the state and the exit";
    EXPECT_EQ(ask(*again, "quit"), "ok");
    EXPECT_EQ(again->Wait(), 0);
}

}  // namespace
}  // namespace fw
