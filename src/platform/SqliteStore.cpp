/*
 * Keeps 32-bit integers under text keys in one table of an SQLite file, or in memory when the file
 * cannot be written. Construction judges the file first, creates it if it is missing, then opens
 * it and prepares the two statements that Read and SetInt reuse. Where db_ is null, memory_ and
 * unreadable_ take the place of the table, and what is set there is gone when the store is.
 * Transaction groups writes so that they all stay or all go, in either mode. Trouble with the file
 * is thrown as StoreError naming it.
 */
#include "platform/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

#include "platform/FileFacts.h"

namespace fw {

namespace fs = std::filesystem;

namespace {

// The file as an SQLite URI that reads the main file only: no journal is replayed, no lock or
// shared-memory file is made beside it, nothing is written.
std::string ReadOnlyUri(const fs::path& file) { return "file:" + UriPath(file) + "?mode=ro&immutable=1"; }

// A read-only connection that closes itself.
struct Reader {
    // sqlite3_open_v2 can leave a handle even when it fails, and that needs closing too; closing
    // null does nothing.
    sqlite3* db = nullptr;
    ~Reader() { sqlite3_close(db); }
};

// Runs `sql` and returns its rows as text, or nullopt with SQLite's message in `error`.
std::optional<std::vector<std::vector<std::string>>> Rows(sqlite3* db, const char* sql, std::string& error) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    std::vector<std::vector<std::string>> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const unsigned char* text = sqlite3_column_text(st, i);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
}

}  // namespace

// A reason left by Inspect ends construction with no connection, and the store then works from
// memory. CreateInPlace has already made the table, so only a database that was found empty asks
// OpenForWriting for one.
SqliteStore::SqliteStore(const fs::path& file) : file_(file.string()) {
    const Found found = Inspect(file);
    if (!readOnlyReason_.empty()) return;
    if (found == Found::Missing) CreateInPlace(file);
    OpenForWriting(found == Found::EmptyDatabase);
}

// Sorts the file into missing, empty database or ours, and throws for anything else. When saving
// is impossible it sets readOnlyReason_ and, for a save of ours, loads the values into the maps.
SqliteStore::Found SqliteStore::Inspect(const fs::path& file) {
    const fs::path folder = FolderOf(file);
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Checked before ec, which may be set for a missing file too. status() follows links, so a
    // link with no target also lands here.
    if (status.type() == fs::file_type::not_found) {
        if (fs::is_symlink(fs::symlink_status(file, ec)))
            throw StoreError("save file " + file_ + ": is a link to " + fs::read_symlink(file, ec).string() +
                             ", which does not exist; the link is left as it is");
        if (!fs::is_directory(folder, ec)) throw StoreError("save file " + file_ + ": its folder does not exist");
        if (!Writable(folder))
            readOnlyReason_ = "the folder " + folder.string() + " cannot be written, so no save can be made there";
        return Found::Missing;
    }
    if (ec) throw StoreError("save file " + file_ + ": cannot open: " + ec.message());
    if (status.type() == fs::file_type::directory) throw StoreError("save file " + file_ + ": is a folder, not a file");
    if (status.type() != fs::file_type::regular)
        throw StoreError("save file " + file_ + ": is not a regular file (a save is a file of its own)");
    if (fs::file_size(file, ec) == 0 && !ec)
        throw StoreError("save file " + file_ +
                         ": is empty, and this game never leaves an empty save, so the file is left alone "
                         "(remove it to start a new save)");

    // SQLite would take a file shorter than a page, whatever it holds, for an empty database.
    if (ReadDatabaseHeader(file) != DatabaseHeader::Begun || fs::file_size(file, ec) < kSmallestDatabase)
        throw StoreError("save file " + file_ + ": this file is not a saved game (file is not a database); it is left as it was");

    Reader r;
    if (sqlite3_open_v2(ReadOnlyUri(file).c_str(), &r.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK)
        throw StoreError("save file " + file_ + ": cannot open: " + (r.db ? sqlite3_errmsg(r.db) : "out of memory"));
    std::string error;
    auto schema = Rows(r.db, "SELECT type, name FROM sqlite_master ORDER BY name", error);
    if (!schema) {
        if (error.find("not a database") != std::string::npos)
            throw StoreError("save file " + file_ + ": this file is not a saved game (" + error + ")");
        throw StoreError("save file " + file_ + ": cannot read: " + error);
    }
    Found found = Found::EmptyDatabase;
    std::string foreign;
    // The index let through is the one SQLite makes for the text primary key. With tables save and
    // notes, foreign ends as "table notes" and the file is refused even though a table of our name
    // is there.
    for (const auto& row : *schema) {
        if (row[0] == "table" && row[1] == "save")
            found = Found::Ours;
        else if (!(row[0] == "index" && row[1] == "sqlite_autoindex_save_1"))
            foreign += (foreign.empty() ? "" : ", ") + row[0] + " " + row[1];
    }
    if (!foreign.empty())
        throw StoreError("save file " + file_ + ": this file is not a saved game (it holds " + foreign +
                         "); it is left as it was");
    if (found == Found::Ours) {
        // Names, types, key and order must all match; upper() lets a type written in small letters
        // pass. A failed query refuses the file as well.
        auto columns = Rows(r.db, "SELECT name, upper(type), pk FROM pragma_table_info('save') ORDER BY cid", error);
        const std::vector<std::vector<std::string>> ours{{"key", "TEXT", "1"}, {"value", "INTEGER", "0"}};
        if (!columns || *columns != ours)
            throw StoreError("save file " + file_ +
                             ": this file is not a saved game (its table 'save' is not laid out as ours); it is "
                             "left as it was");
    } else {
        // A database of nothing could still have its pages in a journal beside it.
        for (const char* side : {"-wal", "-journal"})
            if (fs::exists(file_ + side, ec))
                throw StoreError("save file " + file_ + ": an empty database with " + file_ + side +
                                 " beside it; both are left as they are");
    }

    if (!Writable(file))
        readOnlyReason_ = "the file cannot be written";
    else if (!Writable(folder))
        readOnlyReason_ = "the folder " + folder.string() + " cannot be written, and a save needs its journal there";
    if (readOnlyReason_.empty() || found != Found::Ours) return found;

    auto values = Rows(r.db, "SELECT key, value, typeof(value) FROM save", error);
    if (!values) throw StoreError("save file " + file_ + ": cannot read: " + error);
    // A column declared INTEGER can still hold text, hence the typeof. A row 'a', 7 goes to
    // memory_; 'b', 3000000000 is above 2147483647 and goes to unreadable_, where Read finds it.
    // No key lands in both maps.
    for (const auto& row : *values) {
        long long v = 0;
        std::string bad;
        try {
            if (row[2] != "integer") bad = ", which is not an integer";
            else v = std::stoll(row[1]);
        } catch (const std::exception&) {
            bad = ", which does not fit a 32-bit integer";
        }
        if (bad.empty() && (v < INT32_MIN || v > INT32_MAX)) bad = ", which does not fit a 32-bit integer";
        // Kept to be refused when read, as the writable file's reader refuses it: the rest plays.
        if (!bad.empty())
            unreadable_[row[0]] = "key '" + row[0] + "' holds " + row[1] + bad;
        else
            memory_[row[0]] = static_cast<std::int32_t>(v);
    }
    return found;
}

void SqliteStore::CreateInPlace(const fs::path& file) {
    // Made in full under a name of its own, then moved to its place without replacing anything
    // that appeared meanwhile.
    // Hidden beside the save; built piece by piece (GCC 12 misreads "." + string as overlapping).
    std::string name = ".";
    name += file.filename().string();
    // For save.db and process 4242 this gives .save.db.new-4242, so two running games do not share
    // a name; the remove below clears a leftover.
    name += ".new-" + std::to_string(getpid());
    const fs::path temp = FolderOf(file) / name;
    std::error_code ec;
    fs::remove(temp, ec);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* error = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db,
                          "PRAGMA journal_mode=WAL;"
                          "CREATE TABLE save (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                          nullptr, nullptr, &error);
    std::string why = rc == SQLITE_OK ? "" : error ? error : db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_free(error);
    // Must come before the link: closing the last connection moves the write-ahead log into the
    // main file, and only that file gets the new name.
    if (sqlite3_close(db) != SQLITE_OK && why.empty()) why = "cannot close";
    // link fails with EEXIST when the name is taken, where rename would replace the file.
    if (why.empty() && link(temp.c_str(), file.c_str()) != 0) {
        const int linkError = errno;
        if (linkError == EEXIST) {
            why = "another file of that name appeared while the save was made";
        } else if (linkError == EMLINK || linkError == EPERM || linkError == ENOTSUP || linkError == ENOSYS) {
            // A file system without hard links (the browser's, in memory): only this game writes
            // there and nothing runs beside it, so a look before the rename is as safe.
            std::error_code exists;
            if (fs::exists(file, exists) || exists)
                why = "another file of that name appeared while the save was made";
            else if (std::rename(temp.c_str(), file.c_str()) != 0)
                why = std::strerror(errno);
        } else {
            why = std::strerror(linkError);
        }
    }
    // After a link this drops the second name and the save stays under its own; after a rename
    // there is nothing left to remove.
    fs::remove(temp, ec);
    for (const char* side : {"-wal", "-shm", "-journal"}) fs::remove(temp.string() + side, ec);
    if (!why.empty()) throw StoreError("save file " + file_ + ": cannot create: " + why);
}

void SqliteStore::OpenForWriting(bool createTable) {
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("save file " + file_ + ": cannot open: " + why);
    }
    try {
        Exec("PRAGMA journal_mode=WAL");
        // In WAL mode FULL syncs the log at each commit, so finished writes survive a loss of
        // power.
        Exec("PRAGMA synchronous=FULL");
        if (createTable) Exec("CREATE TABLE IF NOT EXISTS save (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
        if (sqlite3_prepare_v2(db_, "SELECT value FROM save WHERE key = ?1", -1, &get_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO save (key, value) VALUES (?1, ?2)", -1, &set_,
                               nullptr) != SQLITE_OK)
            Fail("cannot prepare");
    } catch (...) {
        // The constructor calls this, and a constructor that throws gets no destructor, so
        // everything is released here. Statements go first, because sqlite3_close refuses while
        // one is open; finalizing null does nothing.
        sqlite3_finalize(get_);
        sqlite3_finalize(set_);
        sqlite3_close(db_);
        db_ = nullptr;
        get_ = set_ = nullptr;
        throw;
    }
}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_close(db_);
}

// Needs an open connection, and must follow the failed call before another one replaces SQLite's
// message.
void SqliteStore::Fail(std::string_view what) const {
    throw StoreError("save file " + file_ + ": " + std::string(what) + ": " + sqlite3_errmsg(db_));
}

void SqliteStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        if (why.find("not a database") != std::string::npos) why = "this file is not a saved game (" + why + ")";
        throw StoreError("save file " + file_ + ": " + why);
    }
}

// False means the key is absent and leaves value untouched; a stored value that is no 32-bit
// integer throws. Without a connection the two maps answer in place of the table.
bool SqliteStore::Read(std::string_view key, std::int32_t& value) const {
    if (!db_) {
        if (auto bad = unreadable_.find(key); bad != unreadable_.end())
            throw StoreError("save file " + file_ + ": " + bad->second);
        auto it = memory_.find(key);
        if (it == memory_.end()) return false;
        value = it->second;
        return true;
    }
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(get_, 0) != SQLITE_INTEGER) {
            const unsigned char* text = sqlite3_column_text(get_, 0);
            std::string shown = text ? reinterpret_cast<const char*>(text) : "nothing";
            sqlite3_reset(get_);
            throw StoreError("save file " + file_ + ": key '" + std::string(key) + "' holds " + shown +
                             ", which is not an integer");
        }
        sqlite3_int64 v = sqlite3_column_int64(get_, 0);
        // A statement left standing on its row keeps a read transaction open, so it is reset as
        // soon as the value is out, before the range check can throw.
        sqlite3_reset(get_);
        // A value outside 32 bits can only come from a damaged or foreign file.
        if (v < INT32_MIN || v > INT32_MAX)
            throw StoreError("save file " + file_ + ": key '" + std::string(key) + "' holds " +
                             std::to_string(v) + ", which does not fit a 32-bit integer");
        value = static_cast<std::int32_t>(v);
        return true;
    }
    sqlite3_reset(get_);
    if (rc != SQLITE_DONE) Fail("cannot read '" + std::string(key) + "'");
    return false;
}

// An absent key and a stored 0 give the same result; HasKey tells them apart.
std::int32_t SqliteStore::GetInt(std::string_view key) const {
    std::int32_t v = 0;
    return Read(key, v) ? v : 0;
}

bool SqliteStore::HasKey(std::string_view key) const {
    std::int32_t v = 0;
    return Read(key, v);
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
    if (!db_) {
        // The new value replaces the bad one; with the mark left, Read would go on throwing.
        unreadable_.erase(std::string(key));
        memory_.insert_or_assign(std::string(key), value);
        return;
    }
    sqlite3_reset(set_);
    sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(set_, 2, value);
    int rc = sqlite3_step(set_);
    sqlite3_reset(set_);
    if (rc != SQLITE_DONE) Fail("cannot write '" + std::string(key) + "'");
}

void SqliteStore::Transaction(const std::function<void()>& writes) {
    // Nested transactions join the outer one.
    if (depth_ > 0) {
        // An exception here passes to the outer call, which undoes the whole, unless the outer
        // writes catch it: then the inner writes made so far are kept.
        writes();
        return;
    }
    if (!db_) {
        auto before = memory_;
        auto unreadableBefore = unreadable_;
        ++depth_;
        try {
            writes();
        } catch (...) {
            --depth_;
            memory_ = std::move(before);
            unreadable_ = std::move(unreadableBefore);
            throw;
        }
        --depth_;
        return;
    }
    // Takes the write lock at once, so a rival writer makes this fail before writes has run.
    // depth_ rises only after it succeeds.
    Exec("BEGIN IMMEDIATE");
    ++depth_;
    try {
        writes();
    } catch (...) {
        --depth_;
        // Called directly and not through Exec, which could throw and hide the first error.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    --depth_;
    try {
        Exec("COMMIT");
    } catch (...) {
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace fw
