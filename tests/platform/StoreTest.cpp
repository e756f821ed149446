/*
 * Checks what the key-value stores promise and how SqliteStore treats the files it is pointed at.
 * The contract tests run the same body on a MemoryStore and a SqliteStore through the common
 * interface. The others build a file, folder or link in a temporary directory, open a store on it,
 * and compare the values, the error text and the bytes on disk with what was there before. Stores
 * live in inner blocks or as temporaries so that they are closed, and their journals gone, before
 * the disk is examined.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

#include <sqlite3.h>
#include <unistd.h>

#include "platform/KeyValueStore.h"
#include "platform/SqliteStore.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// A folder of its own per process: ctest runs every case in a process of its own, in parallel.
struct TempDir {
    TempDir() : path(fs::temp_directory_path() / ("fellwood-store-" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

// Both stores keep the same promises.
template <class Store>
std::unique_ptr<KeyValueStore> Make(const fs::path& file);
// The general template is only declared, so a store type without its own version here fails to
// link.
template <>
std::unique_ptr<KeyValueStore> Make<MemoryStore>(const fs::path&) {
    return std::make_unique<MemoryStore>();
}
template <>
std::unique_ptr<KeyValueStore> Make<SqliteStore>(const fs::path& file) {
    return std::make_unique<SqliteStore>(file);
}

// The members' order matters: dir must exist before store is opened in it, and store, destroyed
// first, closes its file before the folder is deleted.
template <class Store>
struct StoreContract : ::testing::Test {
    TempDir dir;
    std::unique_ptr<KeyValueStore> store = Make<Store>(dir.path / "save.db");
};
using Stores = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(StoreContract, Stores);

TYPED_TEST(StoreContract, AbsentKeysReadZeroAndValuesKeepTheirFullRange) {
    // The fixture's base depends on the type parameter, so its members are found only through
    // this.
    auto& s = *this->store;
    // An absent key reads as 0, the same as a stored 0, so HasKey is what tells the two apart.
    EXPECT_EQ(s.GetInt("Level"), 0);
    EXPECT_FALSE(s.HasKey("Level"));
    s.SetInt("Level", INT32_MIN);
    s.SetInt("Wood", INT32_MAX);
    EXPECT_EQ(s.GetInt("Level"), INT32_MIN);
    EXPECT_EQ(s.GetInt("Wood"), INT32_MAX);
    s.SetInt("Wood", 7);
    EXPECT_EQ(s.GetInt("Wood"), 7);
    EXPECT_TRUE(s.HasKey("Level"));
}

TYPED_TEST(StoreContract, ATransactionThatFailsMidwayLeavesEveryPreviousValue) {
    auto& s = *this->store;
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    // The exception has to come out of Transaction unchanged, after both writes are undone: the
    // old value of a returns, and c, which was new, is gone again.
    EXPECT_THROW(s.Transaction([&] {
        s.SetInt("a", 10);
        s.SetInt("c", 30);
        throw std::runtime_error("disk gone");
    }),
                 std::runtime_error);
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_EQ(s.GetInt("b"), 2);
    EXPECT_FALSE(s.HasKey("c"));
    // A second transaction shows that the failed one was really closed and does not block later
    // writes.
    s.Transaction([&] { s.SetInt("a", 11); });
    EXPECT_EQ(s.GetInt("a"), 11);
}

TEST(SqliteStore, ValuesSurviveClosingAndReopening) {
    TempDir dir;
    auto file = dir.path / "save.db";
    {
        // The block closes the first store, so the second can get the values only from disk.
        SqliteStore s(file);
        s.Transaction([&] {
            s.SetInt("Level", 12);
            s.SetInt("Exp", 345);
        });
    }
    SqliteStore again(file);
    EXPECT_EQ(again.GetInt("Level"), 12);
    EXPECT_EQ(again.GetInt("Exp"), 345);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// A database made by someone else, in the default rollback journal (header bytes 18-19 are 1).
void Database(const fs::path& file, const char* sql) {
    // Switching a database to write-ahead logging sets those two header bytes to 2, so the byte
    // comparison in the tests also catches a store that changed nothing but the journal mode.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Lists the companion files SQLite puts beside a database in either journal mode. One that is left
// over means the store did more than look.
std::vector<std::string> SideFiles(const fs::path& file) {
    std::vector<std::string> found;
    for (const char* side : {"-wal", "-shm", "-journal"})
        if (fs::exists(file.string() + side)) found.push_back(file.filename().string() + side);
    return found;
}

TEST(SqliteStore, AFileThatIsNotOurSaveIsRefusedAndLeftByteForByte) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* message;
    };
    // The messages are matched in part. The header-only case takes 16 characters to include the
    // closing zero byte, which belongs to SQLite's signature.
    const Case cases[] = {
        {"text", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(4096, 'x'); },
         "this file is not a saved game (file is not a database)"},
        {"other-tables", [](const fs::path& f) { Database(f, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('milk')"); },
         "this file is not a saved game (it holds table notes); it is left as it was"},
        {"ours-and-more", [](const fs::path& f) {
             // The save table is laid out as ours here, so the extra table alone is what gets the
             // file refused.
             Database(f, "CREATE TABLE save (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                         "CREATE TABLE extra (x)");
         },
         "this file is not a saved game (it holds table extra); it is left as it was"},
        {"another-save-table", [](const fs::path& f) { Database(f, "CREATE TABLE save (slot INTEGER, blob BLOB)"); },
         "its table 'save' is not laid out as ours"},
        // We never leave an empty file (a new save is made in full and then moved into place), so
        // an empty one was made by something else.
        {"zero-bytes", [](const fs::path& f) { std::ofstream(f, std::ios::binary).flush(); },
         "is empty, and this game never leaves an empty save"},
        // Shorter than a page, SQLite would take any of these for an empty database.
        {"one-byte", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << 'x'; },
         "this file is not a saved game (file is not a database)"},
        {"header-only", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string("SQLite format 3", 16); },
         "this file is not a saved game (file is not a database)"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const fs::path file = dir.path / (std::string(c.name) + ".db");
        c.make(file);
        const std::string before = Bytes(file);
        // Caught by hand rather than with EXPECT_THROW because the text matters: it must name the
        // file and give the reason. An exception of another type is not caught here and fails the
        // test.
        try {
            SqliteStore s(file);
            ADD_FAILURE() << c.name << ": opened as a save";
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
        EXPECT_EQ(Bytes(file), before) << c.name;
        EXPECT_EQ(SideFiles(file), std::vector<std::string>{}) << c.name;
    }
}

TEST(SqliteStore, SomethingThatIsNotAFileIsRefused) {
    TempDir dir;
    // A link to nothing is named as such, and left a link to nothing.
    const fs::path link = dir.path / "link.db";
    // Opening a database through such a link could create the missing target, which is why the
    // target is checked afterwards as well as the link.
    fs::create_symlink(dir.path / "nowhere.db", link);
    try {
        SqliteStore s(link);
        ADD_FAILURE() << "a dangling link opened as a save";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("is a link to " + (dir.path / "nowhere.db").string() + ", which does not exist"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(dir.path / "nowhere.db"));
    // The first pair spells out its type because a list of bare braces gives the loop nothing to
    // deduce the element type from.
    for (const auto& [path, message] : {std::pair<fs::path, const char*>{"/dev/null", "is not a regular file"},
                                        {dir.path, "is a folder, not a file"}}) {
        try {
            SqliteStore s(path);
            ADD_FAILURE() << path << ": opened as a save";
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(SqliteStore, AnEmptyDatabaseOrAMissingFileBecomesANewSave) {
    TempDir dir;
    const fs::path empty = dir.path / "empty.db";
    // Setting user_version makes SQLite write a first page, so this is a real database without
    // tables. A file of zero bytes is refused instead.
    Database(empty, "PRAGMA user_version = 3");
    for (const fs::path& file : {empty, dir.path / "missing.db"}) {
        {
            SqliteStore s(file);
            EXPECT_EQ(s.readOnlyReason(), "");
            s.SetInt("Level", 4);
        }
        EXPECT_EQ(SqliteStore(file).GetInt("Level"), 4) << file;
    }
    // Nothing of the making is left beside the new save.
    std::set<std::string> names;
    // Takes in every name in the folder, so a leftover journal or a half-made save would show up
    // as an extra entry.
    for (const auto& e : fs::directory_iterator(dir.path)) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"empty.db", "missing.db"}));
}

// A save that cannot be written still plays: its values are read, later ones live in memory,
// and the file and its folder are left exactly as they were.
TEST(SqliteStore, AWriteProtectedSaveOrFolderIsReadAndNeverWritten) {
    struct Case {
        const char* name;
        bool protectFile;
        bool protectFolder;
        bool saveExists;
        const char* reason;
    };
    // With only the file protected the reason names the file; with the folder protected it depends
    // on whether there is a save to read or one would have to be made.
    const Case cases[] = {
        {"file", true, false, true, "the file cannot be written"},
        {"folder", false, true, true, "cannot be written, and a save needs its journal there"},
        {"folder-no-save", false, true, false, "cannot be written, so no save can be made there"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const fs::path folder = dir.path / "saves";
        fs::create_directories(folder);
        const fs::path file = folder / "save.db";
        // The temporary store closes at the end of the statement, so the bytes read next are those
        // of a finished save, and the rights are taken away only after that.
        if (c.saveExists) SqliteStore(file).SetInt("Level", 9);
        const std::string before = c.saveExists ? Bytes(file) : "";
        if (c.protectFile) fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
        if (c.protectFolder) fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        {
            SqliteStore s(file);
            EXPECT_NE(s.readOnlyReason().find(c.reason), std::string::npos) << c.name << ": " << s.readOnlyReason();
            // Without a save the store still opens, and Level reads 0 like any absent key.
            EXPECT_EQ(s.GetInt("Level"), c.saveExists ? 9 : 0) << c.name;
            // The write must succeed and be readable for as long as this store lives, although
            // nothing may reach the disk.
            s.Transaction([&] { s.SetInt("Level", 10); });
            EXPECT_EQ(s.GetInt("Level"), 10) << c.name;
        }
        // Given back before the disk checks and before TempDir's destructor, which could not
        // delete the files in a protected folder.
        fs::permissions(folder, fs::perms::owner_all);
        // Where there was no save before, none may have been created.
        EXPECT_EQ(fs::exists(file), c.saveExists) << c.name;
        if (c.saveExists) {
            // The bytes were taken while Level was 9, so a 10 that reached the file would show
            // here.
            EXPECT_EQ(Bytes(file), before) << c.name;
        }
        EXPECT_EQ(SideFiles(file), std::vector<std::string>{}) << c.name;
    }
}

}  // namespace
}  // namespace fw
