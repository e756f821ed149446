#include "platform/SaveFile.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/DebugLog.h"
#include "platform/FileFacts.h"

namespace fs = std::filesystem;

namespace fw {

namespace {

// A connection that closes itself.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
};


std::uintmax_t SizeOr0(const fs::path& p);
fs::path WithSuffix(const fs::path& file, const std::string& suffix);

// Reads `file` without making any journal or lock file beside it: as it lies when it has no
// journal, otherwise with the journal taken in (its -shm is there already).
bool OpenReadOnly(const fs::path& file, Connection& c) {
    const bool journal = SizeOr0(WithSuffix(file, "-wal")) > 0;
    const std::string uri = "file:" + UriPath(file) + (journal ? "?mode=ro" : "?mode=ro&immutable=1");
    return sqlite3_open_v2(uri.c_str(), &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
}

// Runs a query and collects the first column of every row as text. False with `error` set when
// SQLite refuses.
bool Rows(sqlite3* db, const char* sql, std::vector<std::string>& rows, std::string& error) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

std::uintmax_t SizeOr0(const fs::path& p) {
    std::error_code ec;
    auto size = fs::file_size(p, ec);
    return ec ? 0 : size;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

std::string Stamp(std::int64_t nowUtc) {
    std::time_t t = static_cast<std::time_t>(nowUtc);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// `file` + `word` + the time, with a number after it when that name is taken.
fs::path FreeName(const fs::path& file, const std::string& word, std::int64_t nowUtc) {
    fs::path name = WithSuffix(file, word + Stamp(nowUtc));
    for (int n = 1; fs::exists(name) || fs::exists(WithSuffix(name, "-wal")); ++n)
        name = WithSuffix(file, word + Stamp(nowUtc) + "-" + std::to_string(n));
    return name;
}

// Moves `file` and its journal files to a free name with the time in it; returns that name.
fs::path SetAside(const fs::path& file, std::int64_t nowUtc) {
    const fs::path aside = FreeName(file, ".damaged-", nowUtc);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) throw StoreError("save file " + file.string() + " is damaged and cannot be set aside: " + ec.message());
    // The journal belongs to the damaged file: left behind it would be taken for a new save's.
    for (const char* journal : {"-wal", "-shm", "-journal"})
        if (fs::exists(WithSuffix(file, journal))) fs::rename(WithSuffix(file, journal), WithSuffix(aside, journal), ec);
    return aside;
}

// Copies the open database `src` into the file `to` (replaced whole) with the online backup.
bool CopyFrom(sqlite3* src, const fs::path& to, std::string& error) {
    Connection dst;
    if (sqlite3_open_v2(to.c_str(), &dst.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = dst.Error();
        return false;
    }
    sqlite3_backup* b = sqlite3_backup_init(dst.db, "main", src, "main");
    if (!b) {
        error = dst.Error();
        return false;
    }
    int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errstr(rc);
        return false;
    }
    return true;
}

// Copies the database file `from` into the file `to` (replaced whole).
bool Copy(const fs::path& from, const fs::path& to, std::string& error) {
    Connection src;
    if (!OpenReadOnly(from, src)) {
        error = src.Error();
        return false;
    }
    return CopyFrom(src.db, to, error);
}

// The live save `from` into the file `to`, after SQLite's quick check passes on the same
// read transaction.
bool CheckedCopy(const fs::path& from, const fs::path& to, std::string& error) {
    Connection src;
    // Not immutable: the game's own connection may be writing it.
    const std::string uri = "file:" + UriPath(from) + "?mode=ro";
    if (sqlite3_open_v2(uri.c_str(), &src.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        error = src.Error();
        return false;
    }
    std::vector<std::string> rows;
    if (sqlite3_exec(src.db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK ||
        !Rows(src.db, "PRAGMA quick_check", rows, error))
        return false;
    if (rows.size() != 1 || rows[0] != "ok") {
        error = "the save does not pass the quick check: " + (rows.empty() ? std::string("no answer") : rows[0]);
        return false;
    }
    return CopyFrom(src.db, to, error);
}

}  // namespace

fs::path BackupPath(const fs::path& file) { return WithSuffix(file, ".backup"); }

std::optional<SaveFileProblem> ExamineSaveFile(const fs::path& file) {
    std::error_code ec;
    auto status = fs::status(file, ec);
    if (!fs::exists(status)) return std::nullopt;
    // A device or a folder is no save file at all; the store refuses it with its own message.
    if (!fs::is_regular_file(status)) return std::nullopt;
    const bool journal = SizeOr0(WithSuffix(file, "-wal")) > 0;
    const std::uintmax_t size = SizeOr0(file);
    if (size == 0 && !journal) return SaveFileProblem{"the file is empty", false};
    const DatabaseHeader header = ReadDatabaseHeader(file);
    // SQLite takes a file shorter than one page for an empty database and would write a new one
    // over it; every size is judged here by its first bytes instead.
    if (!journal && size < kSmallestDatabase) {
        if (header == DatabaseHeader::Begun)
            return SaveFileProblem{"the file is cut short (" + std::to_string(size) + " bytes, where a save holds at least " +
                                       std::to_string(kSmallestDatabase) + ")",
                                   true};
        return SaveFileProblem{"the file is not a database (" + std::to_string(size) + " bytes)", false};
    }
    const bool database = header == DatabaseHeader::Begun || (size == 0 && journal);

    Connection c;
    if (!OpenReadOnly(file, c))
        return SaveFileProblem{"SQLite cannot open it: " + c.Error(), database};
    std::vector<std::string> rows;
    std::string error;
    if (!Rows(c.db, "SELECT name FROM sqlite_master WHERE type = 'table'", rows, error))
        return SaveFileProblem{"SQLite cannot read it: " + error, database};
    for (const auto& name : rows)
        if (name != "save") return SaveFileProblem{"it is a database of another program (table '" + name + "')", false};
    rows.clear();
    if (!Rows(c.db, "PRAGMA integrity_check", rows, error))
        return SaveFileProblem{"the integrity check fails: " + error, database};
    if (rows.size() != 1 || rows[0] != "ok")
        return SaveFileProblem{"the integrity check fails: " + (rows.empty() ? std::string("no answer") : rows[0]), database};
    return std::nullopt;
}

OpenedSave OpenSaveFile(const fs::path& file, std::int64_t nowUtc, DebugLog& log, bool ownFolder) {
    OpenedSave opened;
    // In a folder found write-protected nothing is moved or made, even by a user who could (root):
    // the store then plays a sound save from memory and refuses a damaged one with its message.
    if (!Writable(FolderOf(file))) {
        opened.store = std::make_unique<SqliteStore>(file);
        return opened;
    }
    // A journal whose save is gone would be played into the new save made in its place, bringing
    // back pages of the old one into it. It is kept aside, never deleted.
    std::error_code probe;
    if (!fs::exists(file, probe) && (fs::exists(WithSuffix(file, "-wal"), probe) || fs::exists(WithSuffix(file, "-shm"), probe))) {
        const fs::path aside = WithSuffix(file, ".orphaned-" + Stamp(nowUtc));
        for (const char* journal : {"-wal", "-shm"})
            if (fs::exists(WithSuffix(file, journal), probe)) fs::rename(WithSuffix(file, journal), WithSuffix(aside, journal), probe);
        log.Log("Журнал без файла сохранения " + file.string() + " отложен как " + aside.string() + "-wal");
    }
    auto problem = ExamineSaveFile(file);
    if (problem && (ownFolder || problem->damagedDatabase)) {
        opened.problem = problem->what;
        fs::path aside = SetAside(file, nowUtc);
        opened.keptAs = aside.filename().string();
        log.Log("Файл сохранения " + file.string() + " повреждён (" + problem->what + "), сохранён как " + aside.string());
        fs::path backup = BackupPath(file);
        if (fs::exists(backup)) {
            std::string error;
            if (auto backupProblem = ExamineSaveFile(backup)) {
                log.Log("Резервная копия " + backup.string() + " тоже повреждена: " + backupProblem->what);
                // Kept like the save itself, so the next backup does not overwrite it.
                if (backupProblem->damagedDatabase) {
                    const fs::path backupAside = SetAside(backup, nowUtc);
                    log.Log("Резервная копия сохранена как " + backupAside.string());
                }
            } else if (!Copy(backup, file, error)) {
                log.Log("Резервная копия " + backup.string() + " не скопирована: " + error);
                std::error_code ec;
                fs::remove(file, ec);  // half a copy; the backup itself stays
            } else {
                opened.restoredFromBackup = true;
                log.Log("Загружена резервная копия " + backup.string());
            }
        }
    }
    opened.store = std::make_unique<SqliteStore>(file);
    return opened;
}

bool WriteBackup(const fs::path& file, DebugLog& log) {
    fs::path backup = BackupPath(file);
    fs::path temporary = WithSuffix(backup, ".tmp");
    std::error_code ec;
    fs::remove(temporary, ec);
    std::string error;
    // Only a save that reads whole becomes the backup; the game writes it while this reads, so
    // the check and the copy share one connection and see one moment of it.
    if (!CheckedCopy(file, temporary, error)) {
        fs::remove(temporary, ec);
        log.Log("Резервная копия сохранения не записана: " + error);
        return false;
    }
    // A damaged backup is set aside like a damaged save, never simply overwritten.
    if (fs::exists(backup, ec)) {
        if (auto problem = ExamineSaveFile(backup); problem && problem->damagedDatabase) {
            try {
                const fs::path aside = SetAside(backup, std::time(nullptr));
                log.Log("Резервная копия " + backup.string() + " повреждена (" + problem->what + "), сохранена как " + aside.string());
            } catch (const StoreError& e) {
                log.Log(e.what());
            }
        }
    }
    fs::rename(temporary, backup, ec);
    if (ec) {
        fs::remove(temporary, ec);
        log.Log("Резервная копия сохранения не записана: " + ec.message());
        return false;
    }
    return true;
}

fs::path KeepReplacedSave(const fs::path& file, std::int64_t nowUtc, std::string& error) {
    const fs::path kept = FreeName(file, ".replaced-", nowUtc);
    const fs::path temporary = WithSuffix(kept, ".tmp");
    std::error_code ec;
    if (!CheckedCopy(file, temporary, error)) {
        fs::remove(temporary, ec);
        return {};
    }
    fs::rename(temporary, kept, ec);
    if (ec) {
        fs::remove(temporary, ec);
        error = ec.message();
        return {};
    }
    return kept;
}

}  // namespace fw
