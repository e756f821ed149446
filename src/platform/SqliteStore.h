#pragma once

#include <filesystem>

#include "platform/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fw {

// The save file: one SQLite table of key and integer. WAL with full sync, so a crash or power
// loss never leaves half a save behind.
class SqliteStore final : public KeyValueStore {
public:
    // Throws StoreError naming the file when it cannot be opened or is not a save of ours; a file
    // that is not a database is left exactly as it was.
    explicit SqliteStore(const std::filesystem::path& file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::int32_t GetInt(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void Transaction(const std::function<void()>& writes) override;

private:
    [[noreturn]] void Fail(std::string_view what) const;
    void Exec(const char* sql);
    bool Read(std::string_view key, std::int32_t& value) const;

    std::string file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    int depth_ = 0;
};

}  // namespace fw
