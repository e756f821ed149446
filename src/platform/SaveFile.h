#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/SqliteStore.h"

namespace fw {

class DebugLog;

// The save file on disk around the store: a damaged file is never overwritten or deleted but set
// aside under a name with the time in it, and the last good copy (written after each good load)
// takes its place when there is one. Everything here decides with read-only connections, before
// the store opens the file for writing.
struct OpenedSave {
    std::unique_ptr<SqliteStore> store;
    // The name the damaged file was given (without its folder), empty when the file was sound.
    std::string keptAs;
    // What was wrong with it.
    std::string problem;
    // The backup copy was loaded in its place.
    bool restoredFromBackup = false;
};

// `file` + ".backup".
std::filesystem::path BackupPath(const std::filesystem::path& file);

struct SaveFileProblem {
    std::string what;
    // The file is an SQLite database (by its header) that cannot be read whole: a save of ours
    // that was damaged, rather than some other file.
    bool damagedDatabase = false;
};

// Why `file` cannot be loaded as a save of ours, or nothing when it can (or does not exist, or is
// not a file at all). Reads only: no journal or lock file is made.
std::optional<SaveFileProblem> ExamineSaveFile(const std::filesystem::path& file);

// Opens the save at `file`, setting a damaged one aside first (see above). In the game's own
// folder (`ownFolder`) every file that is not a sound save is one of ours gone bad; elsewhere
// (a path the player named) only a damaged database is, and any other file is left to the store,
// which refuses it untouched. `nowUtc` names the kept file. Throws StoreError when no save can be
// opened there.
OpenedSave OpenSaveFile(const std::filesystem::path& file, std::int64_t nowUtc, DebugLog& log, bool ownFolder);

// Copies the save at `file` to its backup with SQLite's online backup, through a temporary file
// renamed into place, so a crash during the copy leaves the previous backup whole. False, with a
// debug line, when it could not.
bool WriteBackup(const std::filesystem::path& file, DebugLog& log);

// Copies the save at `file` (through the online backup, after SQLite's quick check) to a free
// name beside it with the time in it, `file.replaced-YYYYMMDD-HHMMSS` (UTC): the game a pasted
// save is about to replace. That name, or an empty path with `error` set when it could not.
std::filesystem::path KeepReplacedSave(const std::filesystem::path& file, std::int64_t nowUtc, std::string& error);

}  // namespace fw
