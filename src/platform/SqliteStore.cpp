#include "platform/SqliteStore.h"

#include <sqlite3.h>

namespace fw {

SqliteStore::SqliteStore(const std::filesystem::path& file) : file_(file.string()) {
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("save file " + file_ + ": cannot open: " + why);
    }
    try {
        // A read first: a foreign file fails here, before anything could be written to it.
        Exec("SELECT count(*) FROM sqlite_master");
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        Exec("CREATE TABLE IF NOT EXISTS save (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
        if (sqlite3_prepare_v2(db_, "SELECT value FROM save WHERE key = ?1", -1, &get_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO save (key, value) VALUES (?1, ?2)", -1, &set_,
                               nullptr) != SQLITE_OK)
            Fail("cannot prepare");
    } catch (...) {
        sqlite3_finalize(get_);
        sqlite3_finalize(set_);
        sqlite3_close(db_);
        throw;
    }
}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_close(db_);
}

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

bool SqliteStore::Read(std::string_view key, std::int32_t& value) const {
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        sqlite3_int64 v = sqlite3_column_int64(get_, 0);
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

std::int32_t SqliteStore::GetInt(std::string_view key) const {
    std::int32_t v = 0;
    return Read(key, v) ? v : 0;
}

bool SqliteStore::HasKey(std::string_view key) const {
    std::int32_t v = 0;
    return Read(key, v);
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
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
        writes();
        return;
    }
    Exec("BEGIN IMMEDIATE");
    ++depth_;
    try {
        writes();
    } catch (...) {
        --depth_;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    --depth_;
    try {
        Exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace fw
