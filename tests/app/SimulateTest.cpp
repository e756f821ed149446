#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/Subprocess.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One simulated day with a fixed seed, replayed against the day recorded in the repository: any change
// to a rule or a tuning number that moves the curve shows here, and is either fixed or re-recorded on
// purpose (see docs/simulator.md). The plot beside it must be a picture.
TEST(Simulate, OneDayReplaysTheRecordedDayAndDrawsItsPlot) {
    const fs::path out = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output" / "simulate-day";
    fs::remove_all(out);
    test::Subprocess p({FELLWOOD_BINARY, "--simulate", "1", "--seed", "1", "--out", out.string()},
                       {});
    p.CloseInput();
    ASSERT_EQ(p.Wait(std::chrono::seconds(120)), 0) << p.ReadAllErrors();
    const std::string errors = p.ReadAllErrors();
    EXPECT_NE(errors.find("3/3 sessions"), std::string::npos) << errors;  // the progress bar

    const std::string expected = Read(fs::path(FELLWOOD_DATA_DIR).parent_path() / "tests/app/expected/simulation-day1-seed1.csv");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Read(out / "week.csv"), expected) << "the simulated day moved: fix the change, or re-record it";

    const std::string png = Read(out / "week.png");
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    SDL_Surface* picture = IMG_Load((out / "week.png").string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1200);
    EXPECT_EQ(picture->h, 1500);
    SDL_FreeSurface(picture);
}

// A table that cannot be written whole (here a file size limit of nothing, as a full disk) is
// not left half written: the week of an earlier run stays, and nothing else is left behind.
TEST(Simulate, ATableThatCannotBeWrittenLeavesTheEarlierOne) {
    const fs::path out = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output" / "simulate-full";
    fs::remove_all(out);
    fs::create_directories(out);
    std::ofstream(out / "week.csv") << "the earlier week\n";
    const std::string command = "ulimit -f 0; " + std::string(FELLWOOD_BINARY) +
                                " --simulate 1 --sessions-per-day 1 --session-minutes 1 --out " + out.string() +
                                " 2>/dev/null";
    EXPECT_EQ(test::Shell(command), 1);
    EXPECT_EQ(Read(out / "week.csv"), "the earlier week\n");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(out)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"week.csv"});
}

TEST(Simulate, BadSimulationArgumentsStopWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--simulate", "0"}, "fellwood: --simulate needs a whole number from 1 to 365, not '0'"},
        {{"--simulate", "7", "--strategy", "lazy"}, "fellwood: --strategy needs greedy, casual or newcomer, not 'lazy'"},
        {{"--simulate", "1", "--sessions-per-day", "48", "--session-minutes", "31"},
         "fellwood: --sessions-per-day times --session-minutes must fit in a day"},
        {{"--strategy", "casual"}, "go with --simulate DAYS"},
        {{"--simulate", "1", "--headless"}, "--simulate plays on its own"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv{FELLWOOD_BINARY};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        test::Subprocess p(argv);
        p.CloseInput();
        EXPECT_EQ(p.Wait(), 2) << c.message;
        EXPECT_NE(p.ReadAllErrors().find(c.message), std::string::npos) << c.message;
    }
}

}  // namespace
}  // namespace fw
