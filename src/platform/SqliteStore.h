#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fw {

// The save file: one SQLite table of key and integer. WAL with full sync, so a crash or power
// loss never leaves half a save behind.
//
// Whether a file is ours is decided by reading it (read-only, no journal, no lock files) before
// anything is written: a missing file becomes a new save, made in full beside it and moved into
// place, so this game never leaves an empty file of its own; an empty database (tables: none)
// becomes a new save; a database that holds our table alone is ours; anything else is refused
// and left byte for byte as it was. An empty (zero-byte) file is refused too: we never make one,
// so something else did.
class SqliteStore final : public KeyValueStore {
public:
    // Throws StoreError naming the file when it cannot be opened or is not a save of ours.
    // A save that is ours but cannot be written (a write-protected file or folder) opens
    // read-only: its values are read once, later writes are kept in memory only, and
    // readOnlyReason() says why.
    explicit SqliteStore(const std::filesystem::path& file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::int32_t GetInt(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void Transaction(const std::function<void()>& writes) override;

    // Empty when progress is written to the file; otherwise why it cannot be.
    const std::string& readOnlyReason() const { return readOnlyReason_; }

private:
    enum class Found { Missing, EmptyDatabase, Ours };
    Found Inspect(const std::filesystem::path& file);
    void CreateInPlace(const std::filesystem::path& file);
    void OpenForWriting(bool createTable);
    [[noreturn]] void Fail(std::string_view what) const;
    void Exec(const char* sql);
    bool Read(std::string_view key, std::int32_t& value) const;

    std::string file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    int depth_ = 0;
    std::string readOnlyReason_;
    std::map<std::string, std::int32_t, std::less<>> memory_;  // the values while read-only
    std::map<std::string, std::string, std::less<>> unreadable_;  // while read-only: keys whose value is bad, and why
};

}  // namespace fw
