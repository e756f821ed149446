#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

#include "support/Subprocess.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Env() { return {"ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"}; }

fs::path Scratch(const std::string& name) {
    fs::path dir = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output";
    fs::create_directories(dir);
    fs::remove(dir / name);
    return dir / name;
}

struct Headless {
    explicit Headless(const std::string& save, std::vector<std::string> extra = {})
        : process([&] {
              std::vector<std::string> argv{FELLWOOD_BINARY, "--headless", "--save", save, "--seed", "7",
                                            "--clock", "1700000000"};
              argv.insert(argv.end(), extra.begin(), extra.end());
              return argv;
          }(), Env()) {}
    std::string Ask(const std::string& command) {
        process.Write(command + "\n");
        return process.ReadLine().value_or("<no answer>");
    }
    test::Subprocess process;
};

// A picture that is the whole canvas and not one flat colour.
void ExpectRealPicture(const fs::path& png) {
    SDL_Surface* s = IMG_Load(png.string().c_str());
    ASSERT_NE(s, nullptr) << png << ": " << IMG_GetError();
    EXPECT_EQ(s->w, 720);
    EXPECT_EQ(s->h, 1280);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    std::set<Uint32> colours;
    for (int y = 0; y < rgba->h; y += 40)
        for (int x = 0; x < rgba->w; x += 40)
            colours.insert(static_cast<Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x]);
    EXPECT_GT(colours.size(), 40u) << png;
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

TEST(Headless, PlaysFromStandardInputAndWritesScreenshotsOfEveryLocation) {
    Headless game(Scratch("headless.db").string(), {"--dev"});
    EXPECT_EQ(game.Ask("advance 4"), "ok");
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(game.Ask("click Canvas/HUD/AttackButton"), "ok");
        EXPECT_EQ(game.Ask("advance 0.7"), "ok");
    }
    auto state = nlohmann::json::parse(game.Ask("state"));
    EXPECT_EQ(state["player"]["swings"], 8);
    EXPECT_EQ(state["currencies"]["energy"].get<int>() < 41, true);
    EXPECT_LT(state["targets"][0]["hp"].get<int>(), state["targets"][0]["maxHp"].get<int>() + 1);

    const char* names[] = {"summer", "winter", "dark"};
    for (int location = 0; location < 3; ++location) {
        EXPECT_EQ(game.Ask("key " + std::to_string(5 + location)), "ok");
        EXPECT_EQ(game.Ask("advance 4.5"), "ok");
        EXPECT_EQ(game.Ask("click Canvas/HUD/AttackButton"), "ok");
        EXPECT_EQ(game.Ask("advance 0.3"), "ok");
        fs::path shot = Scratch(std::string("location-") + names[location] + ".png");
        EXPECT_EQ(game.Ask("screenshot " + shot.string()), "ok");
        ExpectRealPicture(shot);
    }
    EXPECT_EQ(game.Ask("nonsense"), "error: unknown command 'nonsense' (click, key, advance, clock, state, screenshot, quit)");
    EXPECT_EQ(game.Ask("screenshot /nonexistent-folder/x.png").rfind("error: ", 0), 0u);
    EXPECT_EQ(game.Ask("quit"), "ok");
    EXPECT_EQ(game.process.Wait(), 0);
}

TEST(Headless, StartsInTheSystemLanguageUnlessTheCommandLineNamesOne) {
    struct Case {
        const char* lang;  // the system's, as the environment gives it
        std::vector<std::string> args;
        const char* language;
    };
    const Case cases[] = {
        {"ko_KR.UTF-8", {}, "ko"},
        {"it_IT.UTF-8", {}, "en"},
        {"ko_KR.UTF-8", {"--language", "nb"}, "no"},
        {"C", {"--language", "de"}, "de"},
    };
    for (const Case& c : cases) {
        auto env = Env();
        env.push_back(std::string("LANG=") + c.lang);
        env.push_back("LANGUAGE=");
        env.push_back("LC_ALL=");
        std::vector<std::string> argv{FELLWOOD_BINARY, "--headless", "--save", Scratch("language.db").string()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        test::Subprocess p(argv, env);
        p.Write("state\n");
        auto state = nlohmann::json::parse(p.ReadLine().value_or("{}"));
        EXPECT_EQ(state["language"], c.language) << c.lang;
        p.Write("quit\n");
        EXPECT_EQ(p.Wait(), 0);
    }
}

TEST(Headless, BadCommandLinesAndSaveFilesStopWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--seed", "x"}, "fellwood: --seed needs a whole number from 0 to 4294967295, not 'x'"},
        {{"--clock", "-5"}, "fellwood: --clock needs whole seconds since 1970-01-01 00:00 UTC"},
        {{"--save"}, "fellwood: --save needs a file path"},
        {{"--bogus"}, "fellwood: unknown argument '--bogus'"},
        {{"--save", "/"}, "fellwood: save file /: cannot open"},
        {{"--language", "it"}, "fellwood: --language needs one of en ru es ja de no fr zh ko (or nb for Norwegian), not 'it'"},
        {{"--mute"}, "fellwood: there is no display to open a window on (set DISPLAY, or run with --headless)"},
    };
    for (const auto& c : cases) {
        const bool window = c.args.front() == "--mute";
        std::vector<std::string> argv{FELLWOOD_BINARY};
        if (!window) argv.push_back("--headless");
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        auto env = Env();
        env.push_back("DISPLAY=");
        env.push_back("WAYLAND_DISPLAY=");
        test::Subprocess p(argv, env);
        p.CloseInput();
        int code = p.Wait();
        EXPECT_NE(code, 0) << c.message;
        EXPECT_NE(p.ReadAllErrors().find(c.message), std::string::npos) << c.message;
    }
}

}  // namespace
}  // namespace fw
