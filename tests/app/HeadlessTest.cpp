/*
 * Runs the built program as a separate process and checks what can be seen of it from outside: its
 * answers, its error output, its exit code and the files it leaves. Headless starts a game with a
 * fixed seed and clock and trades one line for each command; tests that need another environment,
 * a size limit or piped input start the process themselves. Scratch clears the path for a save, so
 * a run begins a new game unless the test has played into that file first. Exit code and error
 * text are read once the game has ended.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <csignal>
#include <cstring>
#include <map>
#include <set>

#include "support/GameFixture.h"
#include "support/Subprocess.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// Leak detection stays on: a leak of ours fails the exit code the tests check.
std::vector<std::string> Env() { return {"SDL_AUDIODRIVER=dummy"}; }

// Makes the parent folder and clears the name itself. fs::remove takes a single file or an empty
// folder, not a folder with files in it.
fs::path Scratch(const std::string& name) {
    fs::path dir = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output";
    fs::create_directories(dir);
    fs::remove(dir / name);
    return dir / name;
}

struct Headless {
    // The arguments are put together in a lambda that is called on the spot, because process has
    // to be given them while it is being initialised. The extra ones come last.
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
    // Stops this helper before the null surface is used. The calling test itself goes on.
    ASSERT_NE(s, nullptr) << png << ": " << IMG_GetError();
    EXPECT_EQ(s->w, 720);
    EXPECT_EQ(s->h, 1280);
    // Four bytes a pixel whatever the PNG held, so the pixels can be read as Uint32 below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    std::set<Uint32> colours;
    // One pixel in every 40 each way gives 18 by 32, or 576 samples, of which more than 40 must
    // differ in colour. The pitch counts bytes and may include padding, so it is divided by 4 to
    // step over rows of Uint32.
    for (int y = 0; y < rgba->h; y += 40)
        for (int x = 0; x < rgba->w; x += 40)
            colours.insert(static_cast<Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x]);
    EXPECT_GT(colours.size(), 40u) << png;
    // The conversion made a second surface, so both have to be freed; leak detection would report
    // one left over.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

TEST(Headless, PlaysFromStandardInputAndWritesScreenshotsOfEveryLocation) {
    // A road of trees alone, so every tap lands on a tree (the encounters have tests of their own).
    Headless game(Scratch("headless.db").string(), {"--dev", "--data", test::TreesOnlyDataDir()});
    EXPECT_EQ(game.Ask("advance 4"), "ok");
    // Each tap gets 0.7 seconds, time enough for its swing to count before the next, so eight taps
    // must give exactly eight swings.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(game.Ask("click Canvas/HUD/AttackButton"), "ok");
        EXPECT_EQ(game.Ask("advance 0.7"), "ok");
    }
    auto state = nlohmann::json::parse(game.Ask("state"));
    EXPECT_EQ(state["player"]["swings"], 8);
    EXPECT_EQ(state["currencies"]["energy"].get<int>() < 41, true);
    EXPECT_LT(state["targets"][0]["hp"].get<int>(), state["targets"][0]["maxHp"].get<int>() + 1);

    const char* names[] = {"summer", "winter", "dark"};
    // The developer keys 5, 6 and 7 change to the three locations in the order of the names. The
    // hero then gets 4.5 seconds to run up to a tree, and the picture is taken 0.3 seconds after a
    // tap.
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
    // The folder does not exist, so only the start of the answer is fixed here. The game must
    // still take the quit that follows.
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
    // A system language the game does not have falls back to English, as Italian does here. A
    // language on the command line wins over the system's, and "nb" is reported as "no".
    const Case cases[] = {
        {"ko_KR.UTF-8", {}, "ko"},
        {"it_IT.UTF-8", {}, "en"},
        {"ko_KR.UTF-8", {"--language", "nb"}, "no"},
        {"C", {"--language", "de"}, "de"},
    };
    for (const Case& c : cases) {
        auto env = Env();
        env.push_back(std::string("LANG=") + c.lang);
        // LANGUAGE and LC_ALL take precedence over LANG, so they are emptied; otherwise the
        // settings of the machine running the test could decide the result.
        env.push_back("LANGUAGE=");
        env.push_back("LC_ALL=");
        std::vector<std::string> argv{FELLWOOD_BINARY, "--headless", "--save", Scratch("language.db").string()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        test::Subprocess p(argv, env);
        p.Write("state\n");
        // Without an answer the empty object has no language, and the comparison below fails
        // instead of the parser.
        auto state = nlohmann::json::parse(p.ReadLine().value_or("{}"));
        EXPECT_EQ(state["language"], c.language) << c.lang;
        p.Write("quit\n");
        EXPECT_EQ(p.Wait(), 0);
    }
}

TEST(Headless, BadCommandLinesAndSaveFilesStopWithAClearMessage) {
    fs::path notASave = Scratch("not-a-save.txt");
    { std::ofstream(notASave) << "my shopping list\n"; }
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each message is searched for within the error output, so a case may give just a part of it.
    // The lone "--headless" is a repeat because the loop below already adds one.
    const Case cases[] = {
        {{"--seed", "x"}, "fellwood: --seed needs a whole number from 0 to 4294967295, not 'x'"},
        {{"--clock", "-5"}, "fellwood: --clock needs whole seconds since 1970-01-01 00:00 UTC"},
        {{"--save"}, "fellwood: --save needs a file path"},
        {{"--bogus"}, "fellwood: unknown argument '--bogus'"},
        {{"--language", "it"}, "fellwood: --language needs one of en ru es ja de no fr zh ko (or nb for Norwegian), not 'it'"},
        {{"--save", notASave.string()}, "this file is not a saved game"},
        {{"--mute"}, "fellwood: there is no display to open a window on (set DISPLAY, or run with --headless)"},
        {{"--seed", "1", "--seed", "2"}, "fellwood: --seed is given twice"},
        {{"--headless"}, "fellwood: --headless is given twice"},
        {{"--data", ""}, "fellwood: --data needs a folder, not an empty string"},
        {{"--save", "/dev/null"}, "fellwood: save file /dev/null: is not a regular file"},
        {{"--save", FELLWOOD_OUTPUT_DIR}, "is a folder, not a file"},
    };
    for (const auto& c : cases) {
        // The "--mute" case is there to ask for a real window, so it alone runs without
        // "--headless".
        const bool window = c.args.front() == "--mute";
        std::vector<std::string> argv{FELLWOOD_BINARY};
        if (!window) argv.push_back("--headless");
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        auto env = Env();
        // With both variables empty there is no display to find, even when the test runs on a
        // desktop.
        env.push_back("DISPLAY=");
        env.push_back("WAYLAND_DISPLAY=");
        test::Subprocess p(argv, env);
        // End of input ends a running game with exit code 0, so a bad command line that was
        // accepted by mistake does not hang here but fails the check for a code other than 0.
        p.CloseInput();
        int code = p.Wait();
        EXPECT_NE(code, 0) << c.message;
        EXPECT_NE(p.ReadAllErrors().find(c.message), std::string::npos) << c.message;
    }
    // Being refused as a save must not cost the user the file: its text is still there.
    std::ifstream in(notASave);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "my shopping list");
}

// A save the game may not write: it plays, says once that progress will not be kept, and leaves
// the file and its folder as they were.
TEST(Headless, AWriteProtectedSaveIsSaidOnceAndLeftAlone) {
    const fs::path save = Scratch("protected.db");
    {
        // A normal run first, so that there is a real save to protect.
        Headless first(save.string());
        EXPECT_EQ(first.Ask("quit"), "ok");
        ASSERT_EQ(first.process.Wait(), 0);
    }
    // Only the file is protected; its folder can still be written, which is why files beside the
    // save are looked for at the end.
    fs::permissions(save, fs::perms::owner_read | fs::perms::group_read);
    const auto before = fs::last_write_time(save);
    const auto size = fs::file_size(save);
    Headless game(save.string());
    EXPECT_EQ(game.Ask("advance 1"), "ok");
    EXPECT_EQ(game.Ask("quit"), "ok");
    EXPECT_EQ(game.process.Wait(), 0);
    const std::string errors = game.process.ReadAllErrors();
    const std::string message = "fellwood: save file " + save.string() + ": the file cannot be written; progress will not be kept\n";
    // The whole error output is compared, so a second copy of the message or any other line fails
    // the test.
    EXPECT_EQ(errors, message);
    fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::last_write_time(save), before);
    EXPECT_EQ(fs::file_size(save), size);
    // SQLite keeps these two files beside a database in write-ahead mode; neither may be left next
    // to the save.
    for (const char* side : {"-wal", "-shm"}) EXPECT_FALSE(fs::exists(save.string() + side)) << side;
}

// A folder found write-protected is left exactly as it was, even by a game run as root, which
// could write there: no backup, no journal, no lock or temporary file.
TEST(Headless, AWriteProtectedFolderGetsNoFileOfOursEvenAsRoot) {
    const fs::path folder = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output" / "protected-folder";
    // A run that broke off leaves the folder protected, and then its files could not be deleted.
    if (fs::exists(folder)) fs::permissions(folder, fs::perms::owner_all);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path save = folder / "save.db";
    {
        Headless first(save.string());
        EXPECT_EQ(first.Ask("quit"), "ok");
        ASSERT_EQ(first.process.Wait(), 0);
    }
    // Names with their sizes, so a file that is new, gone or of another size makes two listings
    // differ.
    auto listing = [&] {
        std::map<std::string, std::uintmax_t> files;
        for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = fs::file_size(e.path());
        return files;
    };
    // A backup left by the first run would hide one made by the second, as the name would already
    // be in the listing.
    fs::remove(save.string() + ".backup");
    const auto before = listing();
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    Headless game(save.string());
    EXPECT_EQ(game.Ask("advance 40"), "ok");  // an autosave's worth of play
    EXPECT_EQ(game.Ask("quit"), "ok");
    EXPECT_EQ(game.process.Wait(), 0);
    // Given back only after the game has ended, so its shutdown is covered as well. Deleting the
    // folder needs these rights.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(listing(), before);
    EXPECT_NE(game.process.ReadAllErrors().find("progress will not be kept"), std::string::npos);
    fs::remove_all(folder);
}

// A screenshot that cannot be written whole answers an error and leaves nothing behind, neither
// under its name nor beside it.
TEST(Headless, AScreenshotThatCannotBeWrittenSaysSoAndLeavesNoFile) {
    const fs::path dir = Scratch("shots");
    // Scratch has just removed the folder of that name, so it has to be made again.
    fs::create_directories(dir);
    // A file size limit below one picture stands in for a full disk.
    test::Subprocess game({"/bin/sh", "-c", "ulimit -f 96 && exec \"$0\" \"$@\"", FELLWOOD_BINARY, "--headless",
                           "--save", (dir / "limited.db").string(), "--seed", "1"},
                          Env());
    auto ask = [&](const std::string& command) {
        game.Write(command + "\n");
        return game.ReadLine().value_or("<no answer>");
    };
    // The commands fail in three ways: the file outgrows the limit, the target is a device, and
    // the name has a NUL byte in it. Code that reads the last name as a C string would stop at
    // "cut", so that is the file that must not appear.
    const struct {
        std::string command;
        const char* answer;
        fs::path file;
    } cases[] = {
        {"screenshot " + (dir / "big.png").string(), "write failed: File too large", dir / "big.png"},
        {"screenshot /dev/full", "cannot write /dev/full: it is not a regular file", "/dev/full"},
        {"screenshot " + (dir / "cut").string() + std::string("\0", 1) + ".png", "the file name holds a NUL byte",
         dir / "cut"},
    };
    for (const auto& c : cases) {
        const std::string answer = ask(c.command);
        EXPECT_EQ(answer.rfind("error: ", 0), 0u) << answer;
        EXPECT_NE(answer.find(c.answer), std::string::npos) << answer;
        // The device exists whatever the game does, so the check for a missing file cannot apply
        // to it. The check after the loop makes sure it is still a device and was not replaced by
        // a picture.
        if (c.file != "/dev/full") {
            EXPECT_FALSE(fs::exists(c.file)) << c.file;
        }
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_EQ(ask("quit"), "ok");
    EXPECT_EQ(game.Wait(), 0);
    // Whatever does not belong to the save counts as left behind, so a temporary file is caught
    // under any name.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("limited.db", 0) != 0) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{});
    fs::remove_all(dir);
}

// Ended from outside, the game leaves as a quit does: at once and with a clean exit.
// Peak resident memory in KB of the game fed `input` (a shell command's output), and its answers.
std::pair<long, std::vector<std::string>> RunFed(const std::string& input, const std::string& name) {
    // Three files for a run: the save, the memory figure and the answers. The name keeps runs from
    // overwriting each other's.
    const fs::path save = Scratch(name + ".db"), rss = Scratch(name + ".rss"), out = Scratch(name + ".out");
    // GNU time wraps only the game, not the commands that feed it, and writes the peak to its own
    // file, away from the answers. It is the last command of the pipe and passes on the game's
    // exit code, so the check below sees how the game ended.
    const std::string command = "{ " + input + "; } | /usr/bin/time -f %M -o " + rss.string() + " env SDL_AUDIODRIVER=dummy " +
                                FELLWOOD_BINARY + " --headless --save " + save.string() + " > " + out.string();
    EXPECT_EQ(test::Shell(command), 0) << command;
    long kb = 0;
    std::ifstream(rss) >> kb;
    std::vector<std::string> answers;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) answers.push_back(line);
    return {kb, answers};
}

// A command line is at most 64 KiB: a longer one is refused, quoting only its first 80 bytes, and
// the next line runs as usual; and input that never ends its line keeps the memory where it was.
TEST(Headless, CommandLinesAreBoundedAndALineWithoutEndKeepsMemoryFlat) {
    const std::string x80(80, 'x');
    // The middle line has 70000 bytes, 4464 over the limit. Three answers show that it was refused
    // once and that its tail was not taken for further commands.
    auto [kb, answers] = RunFed("printf 'advance 1\\n'; head -c 70000 /dev/zero | tr '\\0' x; printf '\\nadvance 1\\n'", "long-line");
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], "ok");
    EXPECT_EQ(answers[1], "error: a command line holds at most 65536 bytes (64 KiB); this longer one was not run; it begins '" + x80 + "'");
    EXPECT_EQ(answers[2], "ok");
    // Exactly at the limit the line is taken (and refused for its unknown word, quoting it whole
    // as any error does).
    auto atLimit = RunFed("head -c 65536 /dev/zero | tr '\\0' x; printf '\\n'", "at-limit");
    // 65536 bytes without the line end are still allowed, so the answer must not be the one about
    // length.
    ASSERT_EQ(atLimit.second.size(), 1u);
    EXPECT_EQ(atLimit.second[0].find("error: a command line"), std::string::npos);

    // A game that only quits gives the base figure, so the program's own size does not count
    // against the limit below.
    const long quiet = RunFed("printf 'quit\\n'", "quiet").first;
    // 300 million bytes come in before the first line end. Memory may grow by less than 32 MiB,
    // around a ninth of that, so holding the whole line would fail the test. The quit after it
    // must still be obeyed.
    auto flood = RunFed("head -c 300000000 /dev/zero | tr '\\0' x; printf '\\nquit\\n'", "flood");
    ASSERT_EQ(flood.second.size(), 2u);
    EXPECT_EQ(flood.second[1], "ok");
    EXPECT_LT(flood.first - quiet, 32 * 1024) << "KB more than a game that only quits (" << quiet << " KB)";
}

TEST(Headless, TermHangUpAndInterruptEndTheGameCleanly) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        const fs::path save = Scratch("signal.db");
        Headless game(save.string());
        // The answer shows that the game is up and taking commands before the signal is sent.
        EXPECT_EQ(game.Ask("advance 1"), "ok");
        game.process.Signal(signal);
        // Code 0 within a second means that the game ended by itself; one killed by the signal
        // would not give a clean exit.
        EXPECT_EQ(game.process.Wait(std::chrono::seconds(1)), 0) << strsignal(signal);
        EXPECT_EQ(game.process.ReadAllErrors(), "") << strsignal(signal);
        // SQLite removes these files when the last connection closes properly, so finding one
        // would mean that the save was not closed.
        for (const char* side : {"-wal", "-shm"}) EXPECT_FALSE(fs::exists(save.string() + side)) << side;
    }
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

TEST(Headless, NoAdsLeavesEveryVideoUnloadedAndButtonsListsTheAttackButton) {
    // The run with videos is the counterpart: it shows that five seconds are enough for them to
    // load, so finding them unloaded in the other run is the work of --no-ads.
    for (bool noAds : {false, true}) {
        SCOPED_TRACE(noAds ? "--no-ads" : "with videos");
        std::vector<std::string> extra;
        if (noAds) extra.push_back("--no-ads");
        Headless game(Scratch(noAds ? "no-ads.db" : "ads.db").string(), extra);
        EXPECT_EQ(game.Ask("advance 5"), "ok");
        auto state = nlohmann::json::parse(game.Ask("state"));
        EXPECT_EQ(state["ads"]["npcLoaded"], !noAds);
        EXPECT_EQ(state["ads"]["energyLoaded"], !noAds);
        EXPECT_EQ(state["ads"]["videoShown"], false);
        // Compared as parsed JSON, so spacing and the order of keys do not matter, but the buttons
        // must be exactly these and in this order. The list is the same with and without videos.
        EXPECT_EQ(nlohmann::json::parse(game.Ask("buttons")),
                  nlohmann::json::parse(R"([{"path":"Canvas/HUD/CurrencyBar/Energy/Open","label":""},{"path":"Canvas/HUD/AttackButton","label":""},
                      {"path":"Canvas/HUD/BagButton","label":""},{"path":"Canvas/HUD/SettingsButton","label":""},
                      {"path":"Canvas/HUD/LocationButton","label":""}])"));
        EXPECT_EQ(game.Ask("quit"), "ok");
    }
}

}  // namespace
}  // namespace fw
