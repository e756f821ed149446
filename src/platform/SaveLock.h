#pragma once

#include <filesystem>

namespace fw {

// One game per save, for as long as that game runs. The lock is the kernel's advisory `flock` on
// a small file beside the save (`PATH.lock`), held open for the game's life; the kernel lets go
// of it when the process ends in any way, a kill included, so a crash never leaves a save locked.
//
// Why this and not SQLite's own locking: SQLite's locks are POSIX record locks, which a process
// loses on the whole file as soon as any of its descriptors of that file closes (the read-only
// looks that decide whether a file is ours, the backup's reader); its exclusive locking mode
// would also shut out those readers of our own and is only taken at the first write, after
// a second game has already read and judged the file. And beside the save rather than on it,
// because the save's own file changes under its name: set aside, restored from the backup, made
// anew.
class SaveLock {
public:
    // Takes the lock for the save at `file`. Throws StoreError naming the file when another game
    // holds it. In a folder the game cannot write nothing is made and no lock is needed: no game
    // can write its progress there.
    explicit SaveLock(const std::filesystem::path& file);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Lets go of the lock and removes the lock file when this game made it (a save that was
    // refused leaves nothing of ours beside it).
    void Release();

private:
    std::filesystem::path lockFile_;
    int fd_ = -1;
    bool made_ = false;
};

}  // namespace fw
