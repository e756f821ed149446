/*
 * Damages save files in many ways and checks what opening them leaves on disk: the bad file under
 * a dated name, and a new game or the backup in its place. Three tests share one table of damages;
 * they read the damaged bytes before OpenSaveFile can move them, then compare them with what was
 * kept. The other tests cover sound saves, stray journals, protected folders and damaged backups.
 * A store has to be closed before a test edits its file, since SQLite may still hold changes in
 * its journal.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/DebugLog.h"
#include "platform/SaveFile.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kNow = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
// The save's own name plus the time handed to OpenSaveFile, in UTC: the fixed kNow gives 20231114
// and 221320, so the tests can name the kept file exactly.
const char* const kKeptAs = "save.db.damaged-20231114-221320";

struct Folder {
    Folder() : path(fs::temp_directory_path() / ("fellwood-savefile-" + std::to_string(getpid()))) {
        // Clears what an interrupted run with the same process id may have left. Tests that loop
        // make a new Folder each round and count on finding it empty.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

// A file that cannot be opened reads as an empty string, just as an empty file does.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A save of ours with `keys` records, all of it in the main file.
void WriteSave(const fs::path& file, int keys, std::int32_t marker) {
    {
        // The inner block closes the store before the check below. The damages cut or overwrite
        // the main file alone, so no record may still sit in the journal, from where SQLite could
        // bring it back.
        SqliteStore store(file);
        store.Transaction([&] {
            store.SetInt("Initialized", 1);
            store.SetInt("Marker", marker);
            for (int i = 0; i < keys; ++i) store.SetInt("InventoryStatValue" + std::to_string(i), i);
        });
    }
    ASSERT_FALSE(fs::exists(fs::path(file) += "-wal")) << "closing the store folds the journal in";
}

// Talks to SQLite directly, because a database made through the store would get the store's own
// table and no longer be foreign.
void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Counts lines, not occurrences: a line that holds the text twice adds one.
int Mentions(const CapturingLog& log, const std::string& text) {
    int n = 0;
    for (const auto& l : log.lines) n += l.find(text) != std::string::npos;
    return n;
}

// The problem is only a part of the expected message. The database flag picks the branch in the
// test for paths elsewhere: true expects the file set aside, false expects a StoreError.
struct Damage {
    const char* name;
    void (*make)(const fs::path& file);
    const char* problem;
    bool database;  // an SQLite file of ours gone bad, set aside wherever it lies
};

const Damage kDamages[] = {
    {"not a database", [](const fs::path& f) { WriteBytes(f, std::string(5000, 'x')); }, "SQLite cannot", false},
    {"zero bytes", [](const fs::path& f) { WriteBytes(f, ""); }, "empty", false},
    {"truncated",
     [](const fs::path& f) {
         // 3000 records spread over many pages, so the half that is left still starts with a sound
         // header but lacks pages the header counts.
         WriteSave(f, 3000, 1);
         fs::resize_file(f, fs::file_size(f) / 2);
     },
     "malformed", true},
    {"a page overwritten",
     [](const fs::path& f) {
         WriteSave(f, 3000, 1);
         // Opening with both in and out keeps the content; out alone would empty the file. The
         // write starts 10 bytes into the fourth block of 4096 and changes neither the header nor
         // the length, so it takes a check of the pages themselves to find it.
         std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
         io.seekp(4096 * 3 + 10);
         io << std::string(600, '\x7f');
     },
     "integrity check", true},
    {"a foreign database", [](const fs::path& f) { Sql(f, "CREATE TABLE photos (id INTEGER, data BLOB)"); },
     "another program", false},
    // SQLite reads a file shorter than a page as an empty database, whatever its bytes: judged by
    // those bytes instead, one is someone else's file, the others a save of ours cut short.
    {"one byte", [](const fs::path& f) { WriteBytes(f, "x"); }, "not a database (1 bytes)", false},
    {"two bytes", [](const fs::path& f) { WriteBytes(f, "xy"); }, "not a database (2 bytes)", false},
    {"cut to one byte",
     [](const fs::path& f) {
         WriteSave(f, 10, 1);
         // The byte left is the S that opens SQLite's file header, which is all that tells this
         // file from the "x" one above.
         fs::resize_file(f, 1);
     },
     "cut short (1 bytes", true},
    {"cut to 300 bytes",
     [](const fs::path& f) {
         WriteSave(f, 10, 1);
         // SQLite's header takes 100 bytes and survives whole, but the page it belongs to does
         // not.
         fs::resize_file(f, 300);
     },
     "cut short (300 bytes", true},
};

TEST(SaveFile, ADamagedFileIsKeptAsideAndANewGameStartsWhenThereIsNoBackup) {
    for (const auto& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        Folder dir;
        const fs::path file = dir.path / "save.db";
        damage.make(file);
        const std::string original = Bytes(file);
        CapturingLog log;
        OpenedSave opened = OpenSaveFile(file, kNow, log, true);
        EXPECT_EQ(opened.keptAs, kKeptAs);
        EXPECT_NE(opened.problem.find(damage.problem), std::string::npos) << opened.problem;
        EXPECT_FALSE(opened.restoredFromBackup);
        EXPECT_EQ(Bytes(dir.path / kKeptAs), original) << "kept byte for byte";
        EXPECT_FALSE(opened.store->HasKey("Initialized")) << "a new game";
        EXPECT_EQ(Mentions(log, kKeptAs), 1);
    }
}

TEST(SaveFile, ADamagedFileFallsBackToTheBackupOfTheLastGoodLoad) {
    for (const auto& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        Folder dir;
        const fs::path file = dir.path / "save.db";
        WriteSave(file, 10, 42);
        CapturingLog log;
        ASSERT_TRUE(WriteBackup(file, log));
        // The sound save has to go first: makers that use WriteSave or Sql would otherwise open it
        // and add to it instead of starting a file of their own.
        fs::remove(file);
        damage.make(file);
        const std::string original = Bytes(file);

        OpenedSave opened = OpenSaveFile(file, kNow, log, true);
        EXPECT_EQ(opened.keptAs, kKeptAs);
        EXPECT_TRUE(opened.restoredFromBackup);
        // 42 can only come from the backup, since the makers that write a save mark it 1.
        EXPECT_EQ(opened.store->GetInt("Marker"), 42);
        EXPECT_EQ(Bytes(dir.path / kKeptAs), original);
        EXPECT_TRUE(fs::exists(BackupPath(file))) << "the backup stays";
    }
}

// A path the player named: only a damaged database of ours is set aside; any other file is the
// store's to refuse, and stays where and as it was.
TEST(SaveFile, ElsewhereOnlyADamagedDatabaseIsSetAside) {
    for (const auto& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        Folder dir;
        const fs::path file = dir.path / "save.db";
        damage.make(file);
        const std::string original = Bytes(file);
        CapturingLog log;
        if (damage.database) {
            OpenedSave opened = OpenSaveFile(file, kNow, log, false);
            EXPECT_EQ(opened.keptAs, kKeptAs);
            EXPECT_EQ(Bytes(dir.path / kKeptAs), original);
        } else {
            EXPECT_THROW(OpenSaveFile(file, kNow, log, false), StoreError);
            EXPECT_EQ(Bytes(file), original);
            EXPECT_FALSE(fs::exists(dir.path / kKeptAs));
        }
    }
}

TEST(SaveFile, ASoundSaveOpensUntouchedAndADamagedBackupIsNotUsed) {
    Folder dir;
    const fs::path file = dir.path / "save.db";
    WriteSave(file, 10, 7);
    CapturingLog log;
    OpenedSave sound = OpenSaveFile(file, kNow, log, true);
    EXPECT_TRUE(sound.keptAs.empty());
    EXPECT_EQ(sound.store->GetInt("Marker"), 7);
    // Closes the store before its file is overwritten; an open connection could still write to it
    // when it closes.
    sound.store.reset();

    WriteBytes(BackupPath(file), "not a database either");
    WriteBytes(file, "");
    OpenedSave fresh = OpenSaveFile(file, kNow, log, true);
    EXPECT_EQ(fresh.keptAs, kKeptAs);
    EXPECT_FALSE(fresh.restoredFromBackup);
    EXPECT_FALSE(fresh.store->HasKey("Initialized"));
    EXPECT_EQ(Mentions(log, "save.db.backup"), 1);

    // Set aside again the same second: a second name, the first kept file untouched.
    fresh.store.reset();
    // kNow is the same as before, so the dated name is already taken and the second file gets
    // "-1". The first kept file must still be the empty one written above.
    WriteBytes(file, "garbage");
    OpenedSave again = OpenSaveFile(file, kNow, log, true);
    EXPECT_EQ(again.keptAs, std::string(kKeptAs) + "-1");
    EXPECT_EQ(Bytes(dir.path / kKeptAs), "");
}

TEST(SaveFile, AJournalLeftWithoutItsSaveIsKeptAsideNotPlayedIntoTheNewOne) {
    Folder dir;
    const fs::path file = dir.path / "save.db";
    // SQLite takes a file of this name for the journal of the database beside it, so it has to be
    // moved before a new save.db is made.
    WriteBytes(fs::path(file) += "-wal", std::string(4000, 'w'));
    CapturingLog log;
    OpenedSave opened = OpenSaveFile(file, kNow, log, true);
    EXPECT_FALSE(opened.store->HasKey("Initialized"));
    EXPECT_EQ(Bytes(dir.path / "save.db.orphaned-20231114-221320-wal"), std::string(4000, 'w'));
    EXPECT_EQ(log.lines.size(), 1u);
}

// In a write-protected folder a damaged file is neither set aside nor replaced by its backup,
// even by root: the folder stays as it was and the store's refusal names the file.
TEST(SaveFile, AWriteProtectedFolderIsNeverChanged) {
    Folder dir;
    const fs::path file = dir.path / "save.db";
    WriteSave(file, 10, 5);
    CapturingLog log;
    ASSERT_TRUE(WriteBackup(file, log));
    fs::resize_file(file, 300);
    // The folder can still be listed and its files read, but nothing in it can be created, renamed
    // or removed. The backup had to be written before this.
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(OpenSaveFile(file, kNow, log, true), StoreError);
    // Given back before the checks and before Folder's destructor, which could not empty the
    // folder otherwise. The check above is an EXPECT, so a failure there still reaches this line.
    fs::permissions(dir.path, fs::perms::owner_all);
    EXPECT_EQ(fs::file_size(file), 300u);
    EXPECT_FALSE(fs::exists(dir.path / kKeptAs));
}

// A damaged backup is kept aside like a damaged save, both when the save falls back on it and
// when a fresh backup is about to take its place.
TEST(SaveFile, ADamagedBackupIsSetAsideNotOverwritten) {
    for (bool atLoad : {true, false}) {
        SCOPED_TRACE(atLoad ? "at load" : "at the next backup");
        Folder dir;
        const fs::path file = dir.path / "save.db";
        WriteSave(file, 3000, 9);
        CapturingLog log;
        ASSERT_TRUE(WriteBackup(file, log));
        fs::resize_file(BackupPath(file), 1000);
        const std::string damaged = Bytes(BackupPath(file));
        if (atLoad) {
            // Now both files are damaged, so the load has nothing to restore and must start a new
            // game. In the other branch the save stays sound and supplies the fresh backup.
            fs::resize_file(file, 2000);
            OpenedSave opened = OpenSaveFile(file, kNow, log, true);
            EXPECT_FALSE(opened.restoredFromBackup);
        } else {
            ASSERT_TRUE(WriteBackup(file, log));
            EXPECT_EQ(SqliteStore(BackupPath(file)).GetInt("Marker"), 9);
        }
        int kept = 0;
        // WriteBackup is given no time, so the date in the kept name is unknown here and the
        // search goes by the prefix.
        for (const auto& e : fs::directory_iterator(dir.path))
            if (e.path().filename().string().rfind("save.db.backup.damaged-", 0) == 0) {
                EXPECT_EQ(Bytes(e.path()), damaged);
                ++kept;
            }
        EXPECT_EQ(kept, 1);
    }
}

TEST(SaveFile, AMissingFileIsANewGameAndAFolderIsRefused) {
    Folder dir;
    CapturingLog log;
    OpenedSave opened = OpenSaveFile(dir.path / "new.db", kNow, log, true);
    EXPECT_TRUE(opened.keptAs.empty());
    EXPECT_TRUE(log.lines.empty());
    // A folder is refused even with the flag that lets damaged files be set aside, and it must not
    // be moved.
    EXPECT_THROW(OpenSaveFile(dir.path, kNow, log, true), StoreError);
    EXPECT_TRUE(fs::is_directory(dir.path));
}

}  // namespace
}  // namespace fw
