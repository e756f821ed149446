/*
 * Checks the game's outward behaviour against recorded files. One test replays a command list,
 * compares the button answers exactly and gathers the paths of the state fields; the other loads a
 * recorded save, quits and compares its records. Both comparisons of names run one way, so added
 * fields or records pass and missing ones fail.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "support/JsonFieldPaths.h"
#include "support/Subprocess.h"

namespace fw {
namespace {

using test::FieldPaths;

namespace fs = std::filesystem;

// What the game shows the outside world (the buttons a player meets, the automation's state
// fields, the records of a save) is recorded by tools/record-session.py from one scripted session.
// Code may be reorganised freely underneath; these must read the same afterwards.
const fs::path kExpected = fs::path(FELLWOOD_DATA_DIR).parent_path() / "tests/app/expected";
// Button answers are compared as exact text, so seed, clock and language are all pinned.
const std::vector<std::string> kArgs{FELLWOOD_BINARY, "--headless", "--seed", "11", "--clock", "1700000000",
                                     "--language", "en"};

// A file that cannot be opened gives an empty list, not an error, so the caller asserts that
// commands were read.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Loads the whole save table into a map, read-only so that looking does not alter the save.
std::map<std::string, long long> Records(const fs::path& db) {
    std::map<std::string, long long> records;
    sqlite3* s = nullptr;
    EXPECT_EQ(sqlite3_open_v2(db.c_str(), &s, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << db;
    sqlite3_stmt* q = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(s, "SELECT key, value FROM save", -1, &q, nullptr), SQLITE_OK) << sqlite3_errmsg(s);
    // q stays null when the prepare failed; the loop is then skipped, and finalize accepts null.
    while (q && sqlite3_step(q) == SQLITE_ROW)
        records[reinterpret_cast<const char*>(sqlite3_column_text(q, 0))] = sqlite3_column_int64(q, 1);
    sqlite3_finalize(q);
    sqlite3_close(s);
    return records;
}

fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::path(FELLWOOD_OUTPUT_DIR) / "test-output" / "public-surface";
    fs::create_directories(dir);
    // SQLite keeps companion files beside the database, such as session.db-wal, and a stale one
    // must not meet a new database. The empty suffix removes the database itself.
    for (const char* side : {"", "-wal", "-shm", "-journal"}) fs::remove(dir / (name + side));
    return dir / name;
}

TEST(PublicSurface, TheRecordedSessionShowsTheSameButtonsAndEveryStateField) {
    std::vector<std::string> argv = kArgs;
    argv.insert(argv.end(), {"--save", Scratch("session.db").string()});
    test::Subprocess game(argv, {"SDL_AUDIODRIVER=dummy"});
    const std::vector<std::string> commands = Lines(kExpected / "session-commands.txt");
    const std::vector<std::string> buttons = Lines(kExpected / "session-buttons.txt");
    ASSERT_FALSE(commands.empty());
    std::set<std::string> fields;
    std::size_t shownButtons = 0;
    for (const std::string& command : commands) {
        game.Write(command + "\n");
        const std::string answer = game.ReadLine().value_or("<no answer>");
        if (command == "buttons") {
            // Guards the index: a session with more button answers than recorded stops here, and
            // one with fewer fails the count after the loop.
            ASSERT_LT(shownButtons, buttons.size());
            ASSERT_EQ(answer, buttons[shownButtons]) << "the buttons at step " << shownButtons << " changed";
            ++shownButtons;
        } else if (command == "state") {
            // Paths pile up over all state answers, so a field that appears only at some moments
            // needs to be seen just once.
            FieldPaths(nlohmann::json::parse(answer), "", fields);
        } else {
            ASSERT_EQ(answer, "ok") << command;
        }
    }
    EXPECT_EQ(shownButtons, buttons.size());
    EXPECT_EQ(game.Wait(), 0) << game.ReadAllErrors();
    for (const std::string& field : Lines(kExpected / "session-state-fields.txt"))
        EXPECT_TRUE(fields.count(field)) << "state field " << field << " is gone (fields are added, never renamed)";
}

TEST(PublicSurface, ASaveRecordedByAnEarlierBuildLoadsAndSavesBackEveryRecord) {
    const fs::path save = Scratch("earlier.db");
    // The game writes to this copy, leaving the recording as it was. copy_file throws if the
    // target exists, so Scratch has to clear it first.
    fs::copy_file(kExpected / "session-save.db", save);
    const auto before = Records(save);
    // An empty map would let the loop below pass without comparing anything.
    ASSERT_GT(before.size(), 40u);
    // No --language here: the saved language is one of the records.
    test::Subprocess game({FELLWOOD_BINARY, "--headless", "--seed", "11", "--clock", "1700000000", "--save",
                           save.string()},
                          {"SDL_AUDIODRIVER=dummy"});
    game.Write("quit\n");
    ASSERT_EQ(game.ReadLine().value_or(""), "ok");
    // The process must have ended before the save is read again, so that its last writes are in.
    ASSERT_EQ(game.Wait(), 0) << game.ReadAllErrors();
    const auto after = Records(save);
    for (const auto& [key, value] : before) {
        auto it = after.find(key);
        ASSERT_NE(it, after.end()) << key << " was dropped";
        EXPECT_EQ(it->second, value) << key;
    }
}

}  // namespace
}  // namespace fw
